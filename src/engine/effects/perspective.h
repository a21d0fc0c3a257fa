// Sampling a picture through a projection.
#pragma once

#include "engine/effects/quad.h"
#include "engine/image/image_doc.h"

namespace velloro {

// Colours the target's pixels whose mask byte is not 255, and keeps the mask. The projection takes the source, as the
// unit square, to the target's pixels. False without memory.
[[nodiscard]] bool resample_floater_quad(const ImageDoc& source, const QuadProjection& forward, ImageDoc& target,
                                         bool quality, Progress& progress);

}  // namespace velloro

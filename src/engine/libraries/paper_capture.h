// Making a paper from a part of a picture.
#pragma once

#include "engine/brush/grain.h"
#include "engine/image/image_doc.h"

namespace velloro {

// The last `band` columns and rows, at most half of them, are faded into the first and cut off, so that the tile
// repeats without a seam. The rectangle is not empty. Nothing when the paper is too large for memory or for a library.
std::optional<GrainTile> make_grain_from_area(const ImageDoc& doc, const Rect& rect, int band);

}  // namespace velloro

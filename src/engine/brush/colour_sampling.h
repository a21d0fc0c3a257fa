// The colour that a picture has under a dab.
#pragma once

#include "engine/brush/kernels.h"

namespace velloro {

struct ImageDoc;

// The mean of five pixels: the centre, and four at half the dab's size from it. Under a mask mode the protected ones
// are left out. For a size below 1.5 it is the pixel as it is stored.
Pixel sample_colour_under_dab(const ImageDoc& doc, Point centre, Fixed size, MaskMode mode = MaskMode::none);

// The same mixed as dyes mix, from the canvas or from the wet layer, by the picture's own mask mode.
Pixel sample_pickup_colour(const ImageDoc& doc, Point centre, Fixed size, bool wet);

// The pixel of the canvas or of the wet layer.
Pixel pixel_under_brush(const ImageDoc& doc, Point point, bool wet);

}  // namespace velloro

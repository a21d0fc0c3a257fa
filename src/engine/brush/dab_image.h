// A picture of a dab's footprint: black as far as its smallest size reaches, grey as far as its largest.
#pragma once

#include "base/pixel_image.h"
#include "engine/brush/variant.h"

namespace velloro {

// At full scale and at the start angle, around the middle pixel.
PixelImage compute_dab_image(const VariantDabBlock& block, int width, int height);

}  // namespace velloro

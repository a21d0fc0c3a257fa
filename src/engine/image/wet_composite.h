// How wet paint looks over the canvas, on the screen and when it dries.
#pragma once

#include <span>

#include "base/fixed.h"
#include "base/pixel.h"

namespace velloro {

// The exponent of the curve from a wet pixel's wetness to its strength; 1.0 at the start.
Fixed& wet_curve_setting();

// Adds the density of the wet pixels to every step-th pixel of the canvas row, which keeps its mask bytes.
void composite_wet_row(std::span<Pixel> canvas, std::span<const Pixel> wet, int step = 1);

}  // namespace velloro

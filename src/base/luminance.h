// How bright a colour looks.
#pragma once

#include "base/pixel.h"

namespace velloro {

constexpr int luminance_x100(Pixel p) { return red_of(p) * 30 + green_of(p) * 59 + blue_of(p) * 11; }
constexpr int rounded_luminance(Pixel p) { return (luminance_x100(p) + 50) / 100; }

}  // namespace velloro

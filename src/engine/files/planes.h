// The bytes of a pixel as scanners and plug-ins number them: 0 red, 1 green, 2 blue, 3 the mask.
#pragma once

#include "base/pixel.h"

namespace velloro {

inline constexpr int mask_plane = 3;

constexpr int plane_shift(int plane) { return plane == mask_plane ? 24 : 16 - 8 * plane; }
constexpr uint8_t plane_of(Pixel pixel, int plane) { return static_cast<uint8_t>(pixel >> plane_shift(plane)); }

constexpr void set_plane(Pixel& pixel, int plane, uint8_t value) {
    pixel = (pixel & ~(Pixel{0xFF} << plane_shift(plane))) | Pixel{value} << plane_shift(plane);
}

}  // namespace velloro

// Papers that are halftone screens: each value is the threshold at which its pixel joins the spot of its cell.
#pragma once

#include "engine/brush/grain.h"

namespace velloro {

// The items of the pop-up menu.
enum class SpotType : int { sine_sum = 1, round_inverted_corners, line, diamond, cross, round, ellipse_sine, diagonal };

struct HalftoneSettings {
    float size = 5;   // the side of a cell in pixels, 1 to 100
    float angle = 0;  // radians, 0 to pi
    SpotType type = SpotType::sine_sum;
};

// A tile that is too large for memory or for a library gives way to the one at the nearest multiple of 45 degrees, and
// that to an upright one. Nothing when even this cannot be made.
std::optional<GrainTile> build_halftone_cell(HalftoneSettings settings);

}  // namespace velloro

// The effects that paint over the target: with one colour, and with a grid.
#pragma once

#include "engine/effects/effect.h"
#include "engine/effects/grid.h"

namespace velloro {

Result<> fill_target(EffectRun& run, Pixel colour);

// On a floater the grid starts from the floater's own corner.
Result<> paint_grid(EffectRun& run, const GridSettings& grid);

}  // namespace velloro

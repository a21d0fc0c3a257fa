// Mirroring the target.
#pragma once

#include "engine/effects/effect.h"

namespace velloro {

enum class FlipAxis { horizontal, vertical };

// A floater takes its mask and its outlines along; on the canvas the mask stays where it is.
void flip_target(const EffectTarget& target, FlipAxis axis, Progress& progress = no_progress());

}  // namespace velloro

// Rotate, Scale and Perspective. They act on the current document's floater, and first lift the selection, or else the
// whole picture, if there is none.
#pragma once

#include "engine/effects/quad.h"

namespace velloro {

void run_rotate();
void run_scale();
void run_free_transform();

// Without a dialog, so for recorded scripts too. Values that make no sense change nothing.
void apply_rotation();                                         // by effect_settings().rotate_angle
void apply_quad_transform(const Quad& corners, bool quality);  // in the document's pixels

}  // namespace velloro

// Redrawing a stretch of an outline with a stroke, and rounding off a whole one.
#pragma once

#include "engine/outlines/freehand.h"

namespace velloro {

enum class ReshapeMode {
    splice,  // the stretch moves toward the stroke, all the way at full pressure
    smooth,  // the stroke only picks the stretch
};

// Reshapes the selected contour that passes within 16 pixels of the stroke's start. False, with nothing changed, when
// there is none or the stroke picks no stretch of it.
bool reshape_outlines(OutlineList& list, WorkingOutline stroke, ReshapeMode mode);

// Adds points near the corners, smooths the contour and drops the points that add nothing. Children stay as they are.
void path_resample(Outline& contour);

}  // namespace velloro

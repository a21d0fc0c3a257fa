// Laying one dab of the current brush: its size, angle, place, colour and strengths are decided here.
// All of it needs a dab set, and undo armed by the caller.
#pragma once

#include "engine/brush/stroke_state.h"

namespace velloro {

// The direction has unit length, or is zero for a stroke's first dab.
void place_dab(const StrokeTarget& target, DabChain& chain, const DabSample& sample, FixedPoint direction);

// The same for the stroke's own chain, at the variant's strengths.
void place_dab(const StrokeTarget& target, const StrokePoint& point, Fixed speed, FixedPoint direction);

// A dab outside any stroke, with the values (0 to 1.0) that its size and angle inputs would have given. The clone
// source's luminance takes their place where the variant asks for it, but for a kept angle. Gives the dab's rectangle,
// which the caller redraws.
Rect place_oriented_dab(ImageDoc& doc, FixedPoint position, Fixed size_value, Fixed angle_value, bool keep_angle);

// Shows what has been painted since the last time.
void redraw_pending_dabs(const StrokeTarget& target);

}  // namespace velloro

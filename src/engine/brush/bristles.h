// Brushes of several bristles, which stand on a ring and each paint a chain of dabs with a colour of their own.
#pragma once

#include "engine/brush/stroke_target.h"

namespace velloro {

// Paints nothing yet: the bristles spread out when the stroke has a direction. The ring's radius follows the size of
// the largest dab, which the caller gives at each step.
void begin_bristle_stroke(const ImageDoc& doc, const StrokePoint& point, Fixed largest_dab);
void step_bristle_stroke(const StrokeTarget& target, const StrokePoint& point, Fixed stroke_angle, Fixed largest_dab);

}  // namespace velloro

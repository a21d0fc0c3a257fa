// Which way a contour runs. In a normalised tree the top contour runs counter-clockwise on the screen, with its inside
// on its left, and the direction alternates with depth.
#pragma once

#include "engine/outlines/outline.h"

namespace velloro {

// In square pixels, positive for a contour that runs counter-clockwise. Children are not counted.
double contour_signed_area(const Outline& contour);
bool contour_is_clockwise(const Outline& contour);

// The first point stays first.
void contour_reverse(Outline& contour);
void contour_normalise_orientation(Outline& outline, bool clockwise = false);

}  // namespace velloro

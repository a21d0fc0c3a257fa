// Curves as polylines, by halving them until each piece is flat.
#pragma once

#include <vector>

#include "base/geometry.h"

namespace velloro {

// These append the cubic from the last of the points through the controls p1 and p2 to p3.
void flatten_eps_bezier(std::vector<FixedPoint>& points, FixedPoint p1, FixedPoint p2, FixedPoint p3);
void flatten_glyph_bezier(std::vector<FixedPoint>& points, FixedPoint p1, FixedPoint p2, FixedPoint p3);

}  // namespace velloro

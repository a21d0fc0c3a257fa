// A character of an installed font, as the kit hands it to the engine. Coordinates have y upward from the baseline.
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"

namespace velloro {

// A line, or with a control point a quadratic curve.
struct FontSegment {
    std::optional<FixedPoint> control;
    FixedPoint end;
};

struct FontContour {
    FixedPoint start;
    std::vector<FontSegment> segments;
};

struct FontOutline {
    std::vector<FontContour> contours;
    Fixed side_bearing = 0;
    Fixed advance = 0;
};

}  // namespace velloro

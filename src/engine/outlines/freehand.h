// From the points of a hand-drawn stroke to an outline.
#pragma once

#include <optional>

#include "engine/outlines/outline.h"

namespace velloro {

// The points that a tool has collected so far, in document pixels.
struct WorkingOutline {
    static constexpr int max_points = 1250;

    std::vector<FixedPoint> points;
    std::vector<Fixed> pressures;  // one for each point

    int count() const { return static_cast<int>(points.size()); }
    // False when there is no more room.
    bool append(FixedPoint point, Fixed pressure = fixed_one);
};

// Nothing for fewer than three points.
std::optional<Outline> close_working_outline(const WorkingOutline& working);

// A band along the stroke, pointed at both ends and 16 pixels wide at full pressure. Nothing for fewer than three
// points, or when the way out and back would take more than max_points.
std::optional<Outline> make_pressure_band(const WorkingOutline& stroke);

}  // namespace velloro

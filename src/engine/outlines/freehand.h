// From the pen's samples to the points of a hand-drawn outline.
#pragma once

#include <optional>

#include "base/clock.h"
#include "engine/outlines/outline.h"

namespace velloro {

struct PathSample {
    FixedPoint position;  // in the window
    Fixed pressure = fixed_one;
    Tick ticks = 0;
};

// Drops the samples of a pen that hardly moves, and smooths the others by their neighbours, except at corners.
class SampleFilter {
public:
    explicit SampleFilter(const PathSample& first) : newest_(first) {}

    // A sample that is accepted releases the one before it.
    std::optional<PathSample> add(const PathSample& sample);
    // The one still held back, with which the stroke ends.
    const PathSample& newest() const { return newest_; }

private:
    std::optional<PathSample> previous_;
    PathSample newest_;
};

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

// Thins and smooths the samples of a hand before they become a stroke. Positions are in screen pixels, so that the
// smoothing is the same at every zoom level.
#pragma once

#include <optional>

#include "engine/brush/stroke_target.h"

namespace velloro {

class StrokeSmoother {
public:
    explicit StrokeSmoother(const StrokePoint& first) : newest_(first) {}

    // The next point of the stroke, if the sample gives one: the stroke is always one kept sample behind.
    std::optional<StrokePoint> add(const StrokePoint& sample);

    // The point that ends the stroke, as it was sampled.
    const StrokePoint& last() const { return newest_; }

private:
    std::optional<StrokePoint> before_newest_;
    StrokePoint newest_;
};

// The end of a line that is horizontal, vertical or diagonal, near the given one.
Point constrain_line_45(Point anchor, Point end);

}  // namespace velloro

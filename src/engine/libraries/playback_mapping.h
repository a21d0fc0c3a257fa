// Fitting what was recorded in one rectangle into another. As it starts out it changes nothing.
#pragma once

#include "engine/outlines/outline.h"

namespace velloro {

class PlaybackMapping {
public:
    PlaybackMapping() = default;
    PlaybackMapping(const Rect& recorded, const Rect& target);  // not active if either is empty

    bool active() const { return active_; }

    // Of lengths that have no direction, such as a dab's size: they follow the horizontal scale.
    Fixed scale() const { return transform_.m00; }

    FixedPoint rescale_stroke_point(FixedPoint point) const;
    Point rescale_short_point(Point point) const;  // rounded; never negative when active
    Rect rescale_short_rect(const Rect& rect) const;
    void rescale_real_point(double& x, double& y) const;
    void rescale_selected_contours(OutlineList& outlines) const;

private:
    bool active_ = false;
    OutlineTransform transform_;
};

}  // namespace velloro

// What a stroke is made of, and where it goes.
#pragma once

#include "base/geometry.h"
#include "engine/outlines/measures.h"

namespace velloro {

struct ImageDoc;

struct StrokePoint {
    Fixed x = 0;
    Fixed y = 0;
    uint32_t ticks = 0;
    Fixed pressure = fixed_one;
    Fixed tilt = 0;
    Fixed bearing = 0;           // in turns
    uint16_t tick_fraction = 0;  // how far into its tick, in 65536ths: a pen reports more often than the ticks go

    FixedPoint position() const { return {x, y}; }
    StrokePoint moved_to(FixedPoint p) const { return {p.x, p.y, ticks, pressure, tilt, bearing, tick_fraction}; }

    Fixed ticks_since(const StrokePoint& earlier) const {
        const int64_t whole = static_cast<int32_t>(ticks - earlier.ticks);
        return saturate32(whole * fixed_one + tick_fraction - earlier.tick_fraction);
    }
    friend bool operator==(const StrokePoint&, const StrokePoint&) = default;
};

inline Point nearest_pixel(FixedPoint p) { return {fixed_round(p.y), fixed_round(p.x)}; }
inline FixedPoint moved_by(FixedPoint p, Fixed dx, Fixed dy) {
    return {add_saturated(p.x, dx), add_saturated(p.y, dy)};
}
inline FixedPoint offset_between(FixedPoint from, FixedPoint to) {
    return {subtract_saturated(to.x, from.x), subtract_saturated(to.y, from.y)};
}
inline Fixed length_of(FixedPoint offset) { return fixed_hypot(offset.x, offset.y); }

// Whoever shows a stroke while it is painted. As it stands it shows nothing. Coordinates are the picture's.
class StrokeView {
public:
    virtual ~StrokeView() = default;

    virtual void redraw(const Rect& /*painted*/) {}
    // Where in the clone source the paint is coming from.
    virtual void draw_clone_cursor(Point /*in the source*/) {}
    virtual void erase_clone_cursor() {}
    // A point of a stroke that is painted only at its end.
    virtual void draw_dot(FixedPoint /*position*/) {}
    // Every point that begin_stroke and add_stroke_point are given.
    virtual void note_point(const StrokePoint& /*point*/, bool /*first*/) {}
};

inline StrokeView& no_stroke_view() {
    static StrokeView blind;
    return blind;
}

struct StrokeTarget {
    ImageDoc& doc;
    StrokeView& view = no_stroke_view();
};

}  // namespace velloro

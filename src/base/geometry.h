// Points and rectangles. As in the Toolbox, the vertical coordinate of a whole-pixel point comes first.
#pragma once

#include <algorithm>

#include "base/fixed.h"

namespace velloro {

struct Point {
    int v = 0;
    int h = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.v + b.v, a.h + b.h}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.v - b.v, a.h - b.h}; }
};

// A position between pixels. Here the horizontal coordinate comes first.
struct FixedPoint {
    Fixed x = 0;
    Fixed y = 0;

    friend constexpr bool operator==(FixedPoint, FixedPoint) = default;
};

// The bottom and right edges lie outside the rectangle.
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    static constexpr Rect of_size(int width, int height) { return {0, 0, height, width}; }
    static constexpr Rect at(int left, int top, int width, int height) {
        return {top, left, top + height, left + width};
    }
    // The square that reaches so many pixels beyond its middle one.
    static constexpr Rect around(Point middle, int reach) {
        return at(middle.h - reach, middle.v - reach, 2 * reach + 1, 2 * reach + 1);
    }
    // The rectangle that has a and b as opposite corners.
    static constexpr Rect spanning(Point a, Point b) {
        return {std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr int64_t area() const { return empty() ? 0 : int64_t{width()} * height(); }
    constexpr bool empty() const { return bottom <= top || right <= left; }
    constexpr Point top_left() const { return {top, left}; }
    constexpr Point bottom_right() const { return {bottom, right}; }
    constexpr Point centre() const { return {(top + bottom) / 2, (left + right) / 2}; }

    constexpr bool contains(Point p) const { return p.v >= top && p.v < bottom && p.h >= left && p.h < right; }
    constexpr bool contains(const Rect& r) const {
        return r.top >= top && r.left >= left && r.bottom <= bottom && r.right <= right;
    }

    [[nodiscard]] constexpr Rect offset(int dh, int dv) const { return {top + dv, left + dh, bottom + dv, right + dh}; }
    [[nodiscard]] constexpr Rect offset(Point by) const { return offset(by.h, by.v); }
    [[nodiscard]] constexpr Rect inset(int dh, int dv) const { return {top + dv, left + dh, bottom - dv, right - dh}; }

    // What both cover; all zero when that is nothing.
    [[nodiscard]] constexpr Rect intersect(const Rect& r) const {
        const Rect common{std::max(top, r.top), std::max(left, r.left), std::min(bottom, r.bottom),
                          std::min(right, r.right)};
        return common.empty() ? Rect{} : common;
    }
    // The bounds of both. An empty rectangle adds nothing.
    [[nodiscard]] constexpr Rect unite(const Rect& r) const {
        if (empty() || r.empty()) return empty() ? r : *this;
        return {std::min(top, r.top), std::min(left, r.left), std::max(bottom, r.bottom), std::max(right, r.right)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct LongPoint {
    int32_t v = 0;
    int32_t h = 0;
};

// Bounds, as a rule of Fixed coordinates. Unlike a Rect it includes all four of its edges.
struct LongRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    friend constexpr bool operator==(const LongRect&, const LongRect&) = default;
};

// Rectangles that share only an edge still touch.
constexpr bool lrect_disjoint(const LongRect& a, const LongRect& b) {
    return a.bottom < b.top || a.right < b.left || a.top > b.bottom || a.left > b.right;
}

constexpr bool lrect_contains_point(LongPoint p, const LongRect& r) {
    return r.top <= p.v && p.v <= r.bottom && r.left <= p.h && p.h <= r.right;
}

// The start of an accumulation by lrect_union.
constexpr void lrect_set_empty(LongRect& r) { r = {fixed_max, fixed_max, -fixed_max, -fixed_max}; }

constexpr void lrect_union(const LongRect& source, LongRect& destination) {
    destination = {std::min(source.top, destination.top), std::min(source.left, destination.left),
                   std::max(source.bottom, destination.bottom), std::max(source.right, destination.right)};
}

}  // namespace velloro

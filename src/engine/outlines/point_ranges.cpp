/*
 * Orders the points' indices by halving them again and again in place; a search then has to find
 * the same middles and choose the same axes.
 */
#include "engine/outlines/point_ranges.h"

#include <algorithm>
#include <numeric>

namespace velloro {

PointRanges::PointRanges(std::span<const FixedPoint> points) : points_(points), order_(points.size()) {
    std::iota(order_.begin(), order_.end(), 0u);
    // Inside out, so that the first point sets all four sides.
    if (!points.empty()) bounds_ = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const FixedPoint q : points) {
        bounds_ = {std::min<int64_t>(bounds_.left, q.x), std::min<int64_t>(bounds_.top, q.y),
                   std::max<int64_t>(bounds_.right, q.x), std::max<int64_t>(bounds_.bottom, q.y)};
    }
    split(0, order_.size(), bounds_);
}

void PointRanges::split(size_t from, size_t to, const Square& part) {
    if (to - from <= few) return;
    const size_t middle = (from + to) / 2;
    const bool by_x = part.by_x();
    // This settles the middle's place alone: equal keys may fall on either side of it, so the
    // bounds of both halves include its key. Twenty points split at index 10 into ten and nine.
    std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(from),
                     order_.begin() + static_cast<std::ptrdiff_t>(middle),
                     order_.begin() + static_cast<std::ptrdiff_t>(to),
                     [&](uint32_t a, uint32_t b) { return key(points_[a], by_x) < key(points_[b], by_x); });
    const int64_t half = key(points_[order_[middle]], by_x);
    split(from, middle, part.before(half));
    split(middle + 1, to, part.after(half));
}

}  // namespace velloro

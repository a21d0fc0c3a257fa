#include "engine/outlines/point_ranges.h"

#include <algorithm>
#include <numeric>

namespace velloro {

PointRanges::PointRanges(std::span<const FixedPoint> points) : points_(points), order_(points.size()) {
    std::iota(order_.begin(), order_.end(), 0u);
    split(0, order_.size(), true);
}

void PointRanges::split(size_t from, size_t to, bool by_x) {
    if (to - from <= few) return;
    const size_t middle = (from + to) / 2;
    std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(from),
                     order_.begin() + static_cast<std::ptrdiff_t>(middle),
                     order_.begin() + static_cast<std::ptrdiff_t>(to),
                     [&](uint32_t a, uint32_t b) { return key(points_[a], by_x) < key(points_[b], by_x); });
    split(from, middle, !by_x);
    split(middle + 1, to, !by_x);
}

}  // namespace velloro

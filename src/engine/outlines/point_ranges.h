// Points split in halves by x, then each half by y, and so on, so that those within a square are found by looking only
// into the halves that reach it: a tree that takes no more than the points' indices.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace velloro {

class PointRanges {
public:
    // A run of the points' indices.
    using Indices = std::span<const uint32_t>;

    explicit PointRanges(std::span<const FixedPoint> points);

    // Visits, one at a time, every point that lies no further than `reach` from p in x and in y, until the visit
    // returns true.
    template <class Visit>
    bool any_within(FixedPoint p, int64_t reach, uint64_t& met, Visit&& visit) const {
        return within(0, order_.size(), true, p, reach, met, visit);
    }
    // How many indices it holds.
    size_t entries() const { return order_.size(); }

private:
    static constexpr size_t few = 8;  // points of a part that is read through

    static int64_t key(FixedPoint p, bool by_x) { return by_x ? p.x : p.y; }
    template <class Visit>
    bool within(size_t from, size_t to, bool by_x, FixedPoint p, int64_t reach, uint64_t& met, Visit& visit) const;
    void split(size_t from, size_t to, bool by_x);

    std::span<const FixedPoint> points_;
    // Each part from `from` to `to` of more than a few points has its middle at (from + to) / 2, those before it no
    // further on by the part's key, and those after it, which make a part of their own, no nearer.
    std::vector<uint32_t> order_;
};

template <class Visit>
bool PointRanges::within(size_t from, size_t to, bool by_x, FixedPoint p, int64_t reach, uint64_t& met,
                         Visit& visit) const {
    if (to - from <= few) {
        for (size_t i = from; i < to; ++i) {
            const FixedPoint q = points_[order_[i]];
            ++met;
            if (std::abs(int64_t{q.x} - p.x) <= reach && std::abs(int64_t{q.y} - p.y) <= reach &&
                visit(Indices(order_).subspan(i, 1)))
                return true;
        }
        return false;
    }
    const size_t middle = (from + to) / 2;
    const int64_t half = key(points_[order_[middle]], by_x), at = key(p, by_x);
    return (at - reach <= half && within(from, middle, !by_x, p, reach, met, visit)) ||
           within(middle, middle + 1, by_x, p, reach, met, visit) ||
           (at + reach >= half && within(middle + 1, to, !by_x, p, reach, met, visit));
}

}  // namespace velloro

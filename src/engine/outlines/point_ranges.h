// Points split in halves across the wider side of their part, x or y, and each half so again, so that those within a
// square are found by looking only into the halves that reach it, and a half that lies within it is taken whole: a tree
// that takes no more than the points' indices. Points along one line are split along it alone.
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

    // Visits, a run at a time, every point that lies no further than `reach` from p in x and in y, until the visit
    // returns true: a part that lies wholly so near in one run, in the order of its halves, else one at a time.
    template <class Visit>
    bool any_within(FixedPoint p, int64_t reach, uint64_t& met, Visit&& visit) const {
        return any_within(int64_t{p.x} - reach, int64_t{p.y} - reach, int64_t{p.x} + reach, int64_t{p.y} + reach, met,
                          visit);
    }
    // The same of every point within the bounds from left to right and from top to bottom, each included.
    template <class Visit>
    bool any_within(int64_t left, int64_t top, int64_t right, int64_t bottom, uint64_t& met, Visit&& visit) const {
        return within(0, order_.size(), bounds_, Square{left, top, right, bottom}, met, visit);
    }
    // How many indices it holds.
    size_t entries() const { return order_.size(); }

private:
    static constexpr size_t few = 8;  // points of a part that is read through

    // Bounds that hold a part's points, or the points a search looks for, each side included.
    struct Square {
        int64_t left, top, right, bottom;
        // A part is split by x where it is no narrower than it is tall.
        bool by_x() const { return right - left >= bottom - top; }
        // Its halves, split at the key.
        Square before(int64_t half) const {
            return by_x() ? Square{left, top, half, bottom} : Square{left, top, right, half};
        }
        Square after(int64_t half) const {
            return by_x() ? Square{half, top, right, bottom} : Square{left, half, right, bottom};
        }
        bool holds(FixedPoint q) const { return q.x >= left && q.x <= right && q.y >= top && q.y <= bottom; }
        bool holds(const Square& s) const {
            return s.left >= left && s.right <= right && s.top >= top && s.bottom <= bottom;
        }
    };

    static int64_t key(FixedPoint p, bool by_x) { return by_x ? p.x : p.y; }
    template <class Visit>
    bool within(size_t from, size_t to, const Square& part, const Square& square, uint64_t& met, Visit& visit) const;
    void split(size_t from, size_t to, const Square& part);

    std::span<const FixedPoint> points_;
    Square bounds_{0, 0, -1, -1};  // of all the points
    // Each part from `from` to `to` of more than a few points has its middle at (from + to) / 2, those before it no
    // further on by the part's key, and those after it, which make a part of their own, no nearer. The whole is the
    // first part, whose bounds are the points'; a half's bounds are its part's, cut at the middle's key.
    std::vector<uint32_t> order_;
};

template <class Visit>
bool PointRanges::within(size_t from, size_t to, const Square& part, const Square& square, uint64_t& met,
                         Visit& visit) const {
    ++met;
    if (square.holds(part)) return from < to && visit(Indices(order_).subspan(from, to - from));
    if (to - from <= few) {
        for (size_t i = from; i < to; ++i) {
            ++met;
            if (square.holds(points_[order_[i]]) && visit(Indices(order_).subspan(i, 1))) return true;
        }
        return false;
    }
    const size_t middle = (from + to) / 2;
    const FixedPoint split = points_[order_[middle]];
    const bool by_x = part.by_x();
    const int64_t half = key(split, by_x);
    return ((by_x ? square.left : square.top) <= half && within(from, middle, part.before(half), square, met, visit)) ||
           (square.holds(split) && visit(Indices(order_).subspan(middle, 1))) ||
           ((by_x ? square.right : square.bottom) >= half &&
            within(middle + 1, to, part.after(half), square, met, visit));
}

}  // namespace velloro

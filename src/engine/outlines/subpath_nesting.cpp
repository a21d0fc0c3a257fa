#include "engine/outlines/subpath_nesting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/outlines/orientation.h"

namespace velloro {
namespace {

constexpr size_t none = SIZE_MAX;

bool bounds_within(const LongRect& inner, const LongRect& outer) {
    return outer.top <= inner.top && outer.left <= inner.left && inner.bottom <= outer.bottom &&
           inner.right <= outer.right;
}

// Every vertex, so that a shape that only overlaps another is not taken for its hole.
bool lies_inside(const Outline& inner, const Outline& outer) {
    return bounds_within(inner.bounds, outer.bounds) &&
           std::all_of(inner.points.begin(), inner.points.end(),
                       [&](FixedPoint point) { return outline_contains_point(point, outer); });
}

// The subpaths already placed, by where they lie, so that the search for those around one meets only its neighbours.
// Each cell lists, in the order placed, those whose bounds reach into it; the few that reach across much of the fill
// are listed once, apart.
class PlacedSubpaths {
public:
    explicit PlacedSubpaths(const std::vector<Outline>& subpaths) {
        lrect_set_empty(area_);
        for (const Outline& subpath : subpaths) lrect_union(subpath.bounds, area_);
        side_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(subpaths.size()))), 1, 64);
        cells_.resize(side_ * side_);
    }

    void add(size_t rank, const LongRect& bounds) {
        const int left = column(bounds.left), right = column(bounds.right);
        const int top = row(bounds.top), bottom = row(bounds.bottom);
        if ((right - left + 1) * (bottom - top + 1) * 4 > side_ * side_) return wide_.push_back(rank);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) cells_[y * side_ + x].push_back(rank);
        }
    }

    // The last placed of those whose bounds may hold the point for which `holds` is true, or none.
    template <class Holds>
    size_t last_around(FixedPoint point, Holds holds) const {
        const size_t near = last_of(cells_[row(point.y) * side_ + column(point.x)], holds);
        const size_t far = last_of(wide_, holds);
        return near == none ? far : far == none ? near : std::max(near, far);
    }

private:
    template <class Holds>
    static size_t last_of(const std::vector<size_t>& ranks, Holds holds) {
        const auto found = std::find_if(ranks.rbegin(), ranks.rend(), holds);
        return found == ranks.rend() ? none : *found;
    }

    int column(int32_t x) const { return cell_of(x, area_.left, area_.right); }
    int row(int32_t y) const { return cell_of(y, area_.top, area_.bottom); }
    int cell_of(int32_t value, int32_t low, int32_t high) const {
        const int64_t offset = std::clamp<int64_t>(int64_t{value} - low, 0, int64_t{high} - low);
        return static_cast<int>(offset * side_ / (int64_t{high} - low + 1));
    }

    LongRect area_;
    int side_ = 1;
    std::vector<std::vector<size_t>> cells_;
    std::vector<size_t> wide_;
};

struct Nesting {
    std::vector<size_t> around;  // the index of the smallest subpath around each, or none
    std::vector<int> depth;      // 0 for one that lies in no other
};

// Only a larger subpath can hold a smaller one, so going from the largest down, each meets all that can lie around
// it, and meets the innermost of them last.
Nesting find_nesting(const std::vector<Outline>& subpaths) {
    std::vector<double> areas;
    for (const Outline& subpath : subpaths) areas.push_back(std::abs(contour_signed_area(subpath)));
    std::vector<size_t> order(subpaths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return areas[a] > areas[b]; });

    Nesting nesting{std::vector<size_t>(subpaths.size(), none), std::vector<int>(subpaths.size(), 0)};
    PlacedSubpaths placed(subpaths);
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Outline& subpath = subpaths[order[rank]];
        const size_t around = placed.last_around(
            subpath.points.front(), [&](size_t other) { return lies_inside(subpath, subpaths[order[other]]); });
        if (around != none) {
            nesting.around[order[rank]] = order[around];
            nesting.depth[order[rank]] = nesting.depth[order[around]] + 1;
        }
        placed.add(rank, subpath.bounds);
    }
    return nesting;
}

Outline take_tree(std::vector<Outline>& subpaths, const std::vector<std::vector<size_t>>& inside, size_t i) {
    Outline tree = std::move(subpaths[i]);
    for (const size_t child : inside[i]) tree.children.push_back(take_tree(subpaths, inside, child));
    return tree;
}

}  // namespace

OutlineList nest_subpaths(std::vector<Outline> subpaths) {
    const Nesting nesting = find_nesting(subpaths);
    // The holes are outlines of their own; below them the tree holds the rest.
    std::vector<std::vector<size_t>> inside(subpaths.size());
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (nesting.depth[i] >= 2) inside[nesting.around[i]].push_back(i);
    }
    OutlineList outlines;
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (nesting.depth[i] >= 2) continue;
        Outline& outline = outlines.emplace_back(take_tree(subpaths, inside, i));
        outline.polarity = nesting.depth[i] == 1;
    }
    return outlines;
}

}  // namespace velloro

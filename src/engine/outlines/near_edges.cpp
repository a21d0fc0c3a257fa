#include "engine/outlines/near_edges.h"

#include <algorithm>
#include <bit>
#include <span>

namespace velloro {

// An edge within the distance of a point comes within the distance and the rounding of its tests of it, so its bounds,
// widened that far, hold the point: first those of all the points wanted, then one of them, found in a tree of them.
NearEdges::NearEdges(const std::vector<Outline>& subpaths, const std::vector<size_t>& listed,
                     const std::vector<FixedPoint>& wanted, NestingWork& meter) {
    if (wanted.empty()) return;
    constexpr int64_t reach = on_edge_distance + 2;
    LongRect all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const FixedPoint p : wanted) {
        all.top = std::min(all.top, p.y), all.bottom = std::max(all.bottom, p.y);
        all.left = std::min(all.left, p.x), all.right = std::max(all.right, p.x);
    }
    const PointRanges points(wanted);
    meter.add(wanted.size() * static_cast<uint64_t>(std::bit_width(wanted.size())));
    uint64_t met = 0;
    for (const size_t s : listed) {
        const Outline& subpath = subpaths[s];
        met += static_cast<uint64_t>(subpath.count());
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            const int64_t left = std::min(a.x, b.x) - reach, right = std::max(a.x, b.x) + reach;
            const int64_t top = std::min(a.y, b.y) - reach, bottom = std::max(a.y, b.y) + reach;
            if (right < all.left || left > all.right || bottom < all.top || top > all.bottom ||
                !points.any_within(left, top, right, bottom, met, [](PointRanges::Indices) { return true; }))
                continue;
            ends_.insert(ends_.end(), {a, b});
            owner_.push_back(s);
        }
        // So that a stop is seen while the edges of a large fill are read.
        meter.add(met), met = 0;
    }
    if (owner_.empty()) return;
    const auto ends = [this](size_t i) { return std::pair{ends_[2 * i], ends_[2 * i + 1]}; };
    index_ = EdgeIndex::of(owner_.size(), ends, std::span<const FixedPoint>(ends_),
                           [&meter](uint64_t units) { meter.add(units); });
}

}  // namespace velloro

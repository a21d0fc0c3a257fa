#include "engine/outlines/near_edges.h"

#include <algorithm>
#include <span>

namespace velloro {

// An edge within the distance of a point comes within the distance and the rounding of its tests of it, so its bounds,
// widened that far, meet those of the points wanted.
NearEdges::NearEdges(const std::vector<Outline>& subpaths, const std::vector<size_t>& listed, const LongRect& wanted,
                     NestingWork& meter) {
    constexpr int64_t reach = on_edge_distance + 2;
    uint64_t read = 0;
    for (const size_t s : listed) {
        const Outline& subpath = subpaths[s];
        read += static_cast<uint64_t>(subpath.count());
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            if (std::max(a.x, b.x) + reach < wanted.left || std::min(a.x, b.x) - reach > wanted.right ||
                std::max(a.y, b.y) + reach < wanted.top || std::min(a.y, b.y) - reach > wanted.bottom)
                continue;
            ends_.insert(ends_.end(), {a, b});
            owner_.push_back(s);
        }
    }
    meter.add(read);
    if (owner_.empty()) return;
    const auto ends = [this](size_t i) { return std::pair{ends_[2 * i], ends_[2 * i + 1]}; };
    index_ = EdgeIndex::of(owner_.size(), ends, std::span<const FixedPoint>(ends_));
    meter.add(index_->sorted());
}

}  // namespace velloro

#include "engine/outlines/subpath_inside.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "engine/outlines/edge_bands.h"
#include "engine/outlines/subpath_edges.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
__int128 twice_signed_area(const Outline& subpath) {
    __int128 sum = 0;
    for (int i = 0; i < subpath.count(); ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        sum += __int128{a.x} * b.y - __int128{a.y} * b.x;
    }
    return sum;
}

bool bounds_within(const LongRect& inner, const LongRect& outer, int64_t distance) {
    return int64_t{outer.top} - distance <= inner.top && int64_t{outer.left} - distance <= inner.left &&
           inner.bottom <= int64_t{outer.bottom} + distance && inner.right <= int64_t{outer.right} + distance;
}

bool edges_touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance) {
    return point_near_edge(a, c, d, distance) || point_near_edge(b, c, d, distance) ||
           point_near_edge(c, a, b, distance) || point_near_edge(d, a, b, distance);
}

namespace {

// A vertex off the other, or an edge across it, decides that the subpath lies outside; else a vertex inside it, or
// the subpath's middle, whose finding counts its own work in the meter.
template <class Edges>
bool test(const Outline& subpath, const Edges& edges, int64_t distance, NestingWork& work) {
    bool decided = false;
    for (int k = 0; k < subpath.count(); ++k) {
        const Place place = edges.place(subpath.points[k], distance);
        if (place == Place::outside) return false;
        decided |= place == Place::inside;
    }
    for (int k = 0; k < subpath.count(); ++k) {
        if (edges.crossed_by(subpath.points[k], subpath.points[k + 1], distance)) return false;
    }
    if (decided) return true;
    const std::optional<FixedPoint> middle = point_within(subpath, work);
    return middle && edges.contains(*middle);
}

}  // namespace

// Each subpath's edges are listed by bands, and tested against there, until what the tests have met in the bands
// passes what building its trees takes; from then on, they are tested against in the trees. So a subpath's tests take
// at most about twice the cheaper of the two ways, with the trees' building. A pair whose work the bands said
// beforehand is tested in the bands still, once the trees are built, so that it meets no more than was said.
struct SubpathTests::Kept {
    struct Said {
        uint32_t inner;
        int64_t distance;
        auto operator<=>(const Said&) const = default;
    };
    explicit Kept(const Outline& subpath) : bands(subpath), trees(subpath) {}

    EdgeBands bands;
    SubpathEdges trees;
    uint64_t charged = 0;  // the bands' work, met or said
    // The pairs whose work the bands said: as they come, and in order once the trees are built.
    std::vector<Said> said;
};

struct SubpathTests::Listed {
    static constexpr uint32_t none = UINT32_MAX;
    std::vector<uint32_t> where;  // of each subpath's edges in `kept`, or none
    std::deque<Kept> kept;
};

SubpathTests::SubpathTests(const std::vector<Outline>& subpaths, NestingWork& work)
    : subpaths_(subpaths),
      meter_(work),
      listed_(std::make_unique<Listed>(Listed{std::vector<uint32_t>(subpaths.size(), Listed::none), {}})) {}

SubpathTests::~SubpathTests() = default;

SubpathTests::Kept& SubpathTests::kept(size_t subpath) {
    uint32_t& where = listed_->where[subpath];
    if (where == Listed::none) {
        where = static_cast<uint32_t>(listed_->kept.size());
        listed_->kept.emplace_back(subpaths_[subpath]);
        // Listing its edges by band.
        meter_.add(static_cast<uint64_t>(subpaths_[subpath].count()));
    }
    return listed_->kept[where];
}

void SubpathTests::charge(Kept& kept, uint64_t work) {
    kept.charged += work;
    if (!kept.trees.indexable() || kept.charged <= kept.trees.index_work()) return;
    kept.trees.index();
    meter_.add(kept.trees.built());
    std::sort(kept.said.begin(), kept.said.end());
}

bool SubpathTests::lies_inside(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_within(subpath.bounds, subpaths_[outer].bounds, distance)) return false;
    Kept& kept = this->kept(outer);
    const auto count = static_cast<uint64_t>(subpath.count());
    if (kept.trees.indexed() &&
        !std::binary_search(kept.said.begin(), kept.said.end(), Kept::Said{static_cast<uint32_t>(inner), distance})) {
        const uint64_t met_before = kept.trees.met();
        const bool inside = test(subpath, kept.trees, distance, meter_);
        // The edges and places in order that it met, and each of its own.
        meter_.add(kept.trees.met() - met_before + count);
        return inside;
    }
    const uint64_t met_before = kept.bands.met();
    const bool inside = test(subpath, kept.bands, distance, meter_);
    const uint64_t met = kept.bands.met() - met_before + count;
    meter_.add(met);
    if (!kept.trees.indexed()) charge(kept, met);
    return inside;
}

uint64_t SubpathTests::bound(const Outline& inner, const SubpathEdges& edges, int64_t distance, uint64_t& probes) {
    uint64_t work = static_cast<uint64_t>(inner.count()) + edges.contains_work();
    for (int k = 0; k < inner.count(); ++k) {
        work += edges.place_work(inner.points[k], distance, probes) +
                edges.crossing_work(inner.points[k], inner.points[k + 1], probes);
    }
    return work;
}

uint64_t SubpathTests::bound(const Outline& inner, const EdgeBands& bands) {
    uint64_t work = static_cast<uint64_t>(inner.count()) + bands.contains_work();
    for (int k = 0; k < inner.count(); ++k) work += bands.met_by(inner.points[k], inner.points[k + 1]);
    return work;
}

size_t SubpathTests::work(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_within(subpath.bounds, subpaths_[outer].bounds, distance)) return 0;
    const bool listing = listed_->where[outer] == Listed::none;
    Kept& kept = this->kept(outer);
    uint64_t probes = static_cast<uint64_t>(subpath.count()), work = 0;
    if (listing) work += static_cast<uint64_t>(subpaths_[outer].count());
    if (!kept.trees.indexed()) {
        const uint64_t said = bound(subpath, kept.bands);
        kept.said.push_back({static_cast<uint32_t>(inner), distance});
        meter_.add(probes);
        return static_cast<size_t>(std::min<uint64_t>(work + said, SIZE_MAX));
    }
    work += bound(subpath, kept.trees, distance, probes);
    meter_.add(probes);
    return static_cast<size_t>(std::min<uint64_t>(work, SIZE_MAX));
}

}  // namespace velloro

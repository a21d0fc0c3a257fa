#include "engine/outlines/subpath_inside.h"

#include <algorithm>
#include <deque>
#include <numeric>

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

// Each subpath's edges are walked through as tests come, until walking has taken more than indexing them would. The
// work of a pair whose work was said beforehand, by walking, is then said again by the index, and what that adds goes
// to the pair that indexed them; so a pair's test indexes only where none is waiting for its test with a work so said.
struct SubpathTests::Kept {
    struct Said {
        uint32_t inner;
        int64_t distance;
        uint64_t work;
    };
    explicit Kept(const Outline& subpath) : edges(subpath) {}

    SubpathEdges edges;
    uint64_t walked = 0;        // walking's work, tested or said
    std::vector<Said> waiting;  // the pairs whose work walking said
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
    }
    return listed_->kept[where];
}

bool SubpathTests::walks_on(Kept& kept, uint64_t walking) {
    if (kept.edges.indexed() || !kept.edges.indexable()) return false;
    kept.walked += walking;
    if (kept.walked <= kept.edges.index_work()) return true;
    kept.edges.index();
    meter_.add(kept.edges.built());
    return false;
}

bool SubpathTests::lies_inside(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_within(subpath.bounds, subpaths_[outer].bounds, distance)) return false;
    Kept& kept = this->kept(outer);
    if (kept.waiting.empty()) walks_on(kept, walking(subpath, kept.edges));
    const SubpathEdges& edges = kept.edges;
    const uint64_t met_before = edges.met();
    const bool inside = test(subpath, edges, distance);
    // The edges and places in order that it met, and each of its own.
    meter_.add(edges.met() - met_before + static_cast<uint64_t>(subpath.count()));
    return inside;
}

bool SubpathTests::test(const Outline& subpath, const SubpathEdges& edges, int64_t distance) {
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
    const std::optional<FixedPoint> middle = point_within(subpath);
    return middle && edges.contains(*middle);
}

// Each vertex placed and each edge tested against every edge, and the middle.
uint64_t SubpathTests::walking(const Outline& inner, const SubpathEdges& edges) {
    return (2 * static_cast<uint64_t>(inner.count()) + 1) * edges.contains_work();
}

uint64_t SubpathTests::bound(const Outline& inner, const SubpathEdges& edges, int64_t distance, uint64_t& probes) {
    uint64_t work = static_cast<uint64_t>(inner.count()) + edges.contains_work();
    for (int k = 0; k < inner.count(); ++k) {
        work += edges.place_work(inner.points[k], distance, probes) +
                edges.crossing_work(inner.points[k], inner.points[k + 1], probes);
    }
    return work;
}

size_t SubpathTests::work(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_within(subpath.bounds, subpaths_[outer].bounds, distance)) return 0;
    Kept& kept = this->kept(outer);
    const bool walked = !kept.edges.indexed();
    uint64_t probes = static_cast<uint64_t>(subpath.count()), work = 0;
    if (walks_on(kept, walking(subpath, kept.edges))) {
        const uint64_t said = bound(subpath, kept.edges, distance, probes);
        kept.waiting.push_back({static_cast<uint32_t>(inner), distance, said});
        work = said;
    } else {
        if (walked && kept.edges.indexed()) {
            // Indexed now: the pairs whose work walking said may meet more in the index.
            work += kept.edges.built();
            for (const Kept::Said& said : kept.waiting) {
                const uint64_t indexed = bound(subpaths_[said.inner], kept.edges, said.distance, probes);
                work += indexed - std::min(indexed, said.work);
            }
            kept.waiting.clear();
        }
        work += bound(subpath, kept.edges, distance, probes);
    }
    meter_.add(probes);
    return static_cast<size_t>(std::min<uint64_t>(work, SIZE_MAX));
}

}  // namespace velloro

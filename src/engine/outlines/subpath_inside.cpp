#include "engine/outlines/subpath_inside.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <memory_resource>
#include <numeric>
#include <unordered_set>

#include "engine/outlines/crossings.h"
#include "engine/outlines/edge_bands.h"
#include "engine/outlines/subpath_edges.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
__int128 twice_signed_area(const Outline& subpath) {
    // Each product of two coordinates fits in 64 bits; only their sum needs more.
    __int128 sum = 0;
    for (int i = 0; i < subpath.count(); ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        sum += int64_t{a.x} * b.y;
        sum -= int64_t{a.y} * b.x;
    }
    return sum;
}

bool edges_touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance) {
    return point_near_edge(a, c, d, distance) || point_near_edge(b, c, d, distance) ||
           point_near_edge(c, a, b, distance) || point_near_edge(d, a, b, distance);
}

namespace {

// A disc about the middle of the subpath's bounds that holds them, with a few units for the rounding of the middle
// and of the tests of points against edges, and how many edges a search of it for one near may test.
struct Disc {
    FixedPoint middle;
    int64_t reach;
    uint64_t most_tested;
};
Disc disc_about(const Outline& subpath) {
    const LongRect& b = subpath.bounds;
    const double width = static_cast<double>(b.right) - b.left, height = static_cast<double>(b.bottom) - b.top;
    return {
        {static_cast<Fixed>((int64_t{b.left} + b.right) >> 1), static_cast<Fixed>((int64_t{b.top} + b.bottom) >> 1)},
        static_cast<int64_t>(std::ceil(std::sqrt(width * width + height * height) / 2)) + 4,
        4 * static_cast<uint64_t>(subpath.count()) + 16};
}

// A vertex off the other, or an edge across it, decides that the subpath lies outside; else a vertex inside it, or
// the subpath's middle, found once for each subpath, whose finding counts its own work in the meter. Where the first
// vertex lies inside and no edge of the other comes near a disc that holds the subpath, as where a small one lies
// well within a large one, the rest lie inside too and no edge crosses: one search tells, which tests no more edges
// than the subpath has vertices, a few times over, before the vertices are placed one by one. The vertex found off
// the other goes in `outside`.
//
// Where the edges are listed by bands, the subpath is walked along instead, from its first vertex: from a vertex that
// lies inside, its edge is followed to the first edge of the other that comes within the distance of it, if any: where
// none does, the end lies inside too, and the edge crosses nothing; where one crosses it, the subpath lies outside.
// Only the ends of edges met are placed, and only the edges from a vertex on an edge, or that touch, are tested for a
// crossing once every vertex is placed, in `unchecked`. So a subpath that lies across another, as a disc across a
// notch of a larger one, with all its vertices inside, is told by its edges up to the one that crosses, and not by
// placing every vertex first; where `find_outside` asks for a vertex off the other, the one past that edge is placed,
// as where the edge leaves it.
template <class Edges, class Middle>
bool test(const Outline& subpath, const Edges& edges, int64_t distance, Middle middle_of, uint64_t& searches,
          int& outside, bool find_outside, std::vector<int>& unchecked) {
    const int count = subpath.count();
    const FixedPoint* const points = subpath.points.data();
    bool decided = false;
    if constexpr (requires { edges.first_met(points[0], points[0], distance); }) {
        // A subpath of no edges has no first vertex to walk from.
        if (count > 0) {
            using Meeting = typename Edges::Meeting;
            unchecked.clear();
            ++searches;
            Place place = edges.place(points[0], distance);
            if (place == Place::outside) return outside = 0, false;
            decided = place == Place::inside;
            for (int k = 0; k < count; ++k) {
                bool met = true;
                if (place == Place::inside) {
                    ++searches;
                    const Meeting meeting = edges.first_met(points[k], points[k + 1], distance);
                    if (meeting == Meeting::crosses) {
                        ++searches;
                        if (find_outside && k + 1 < count && edges.place(points[k + 1], distance) == Place::outside)
                            outside = k + 1;
                        return false;
                    }
                    met = meeting == Meeting::touches;
                }
                if (met) unchecked.push_back(k);
                // Where nothing came near, the vertex before lay inside, and so does this one.
                if (!met || k + 1 == count) continue;
                ++searches;
                place = edges.place(points[k + 1], distance);
                if (place == Place::outside) return outside = k + 1, false;
                decided |= place == Place::inside;
            }
            for (const int k : unchecked) {
                ++searches;
                if (edges.crossed_by(points[k], points[k + 1], distance)) return false;
            }
            if (decided) return true;
            const std::optional<FixedPoint>& middle = middle_of();
            return middle && (++searches, edges.contains(*middle));
        }
    }
    for (int k = 0; k < count; ++k) {
        ++searches;
        const Place place = edges.place(points[k], distance);
        if (place == Place::outside) return outside = k, false;
        decided |= place == Place::inside;
        if constexpr (requires { edges.clear_around(points[k], distance, 0); }) {
            if (k == 0 && decided && count > 1) {
                const Disc disc = disc_about(subpath);
                ++searches;
                if (edges.clear_around(disc.middle, disc.reach + distance, disc.most_tested)) return true;
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        ++searches;
        if (edges.crossed_by(points[k], points[k + 1], distance)) return false;
    }
    if (decided) return true;
    const std::optional<FixedPoint>& middle = middle_of();
    return middle && (++searches, edges.contains(*middle));
}

// As `test`, where the edges are few: each vertex found on an edge touches it, and so does each edge from it. Where no
// vertex lies inside and the subpath has few vertices too, its middle, which takes little to find and to test, is
// asked before its edges: most small subpaths whose vertices all lie on the other's edges, as small ones beside one
// another, have their middle outside it, and need no edge tested.
template <class Few, class Middle>
bool test_few(const Outline& subpath, const Few& edges, int64_t distance, Middle middle_of, uint64_t& searches,
              int& outside) {
    constexpr int noted = 16;  // the vertices whose edges found are kept, of most subpaths all
    std::array<int, noted + 1> on;
    on.fill(-1);
    const int count = subpath.count();
    const FixedPoint* const points = subpath.points.data();
    bool decided = false;
    // Each vertex is placed from the edge that the vertex before it was found on, the first from the first edge.
    int from = 0;
    for (int k = 0; k < count; ++k) {
        ++searches;
        int found = -1;
        const Place place = edges.place(points[k], distance, from, found);
        if (place == Place::outside) return outside = k, false;
        decided |= place == Place::inside;
        if (found >= 0) from = found;
        if (k < noted) on[k] = found;
    }
    if (count <= noted) on[count] = on[0];
    const auto middle_inside = [&] {
        const std::optional<FixedPoint>& middle = middle_of();
        return middle && (++searches, edges.contains(*middle));
    };
    const bool middle_first = !decided && count <= noted;
    if (middle_first && !middle_inside()) return false;
    for (int k = 0; k < count; ++k) {
        ++searches;
        const int from = k < noted ? on[k] : -1, to = k < noted ? on[k + 1] : -1;
        if (edges.crossed_by(points[k], points[k + 1], distance, from, to)) return false;
    }
    return decided || middle_first || middle_inside();
}

// A subpath of fewer edges than this, as most of a fill of many are, has its edges tested against one by one, where
// the bands would list them in one band or in a few, and the trees are never built: so many take less to walk
// through than to list and keep, as for each ring of a fill of many rings.
constexpr int few_edges = 16;

// The edges of such a subpath, tested against as the bands test those of a band, and counted alike, with nothing
// listed or kept for the subpath.
struct FewEdges {
    // The edges and points are read once, not through the subpath's vector at each step, and so are the bounds,
    // widened by the on-edge distance once for every point.
    explicit FewEdges(const Outline& contour)
        : points(contour.points.data()),
          edges(contour.count()),
          top(int64_t{contour.bounds.top} - on_edge_distance),
          left(int64_t{contour.bounds.left} - on_edge_distance),
          bottom(int64_t{contour.bounds.bottom} + on_edge_distance),
          right(int64_t{contour.bounds.right} + on_edge_distance) {}

    const FixedPoint* points;
    int edges;
    int64_t top, left, bottom, right;
    mutable uint64_t met = 0;

    bool covers(FixedPoint p) const { return p.y >= top && p.y <= bottom && p.x >= left && p.x <= right; }
    // An edge whose ends both lie beyond the point across crosses its ray where the point's row passes between them.
    static bool crosses_ray(FixedPoint p, FixedPoint a, FixedPoint b) {
        if (p.y <= std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) return false;
        return p.x < std::min(a.x, b.x) || (p.x < std::max(a.x, b.x) && edge_crosses_ray(p, a, b));
    }
    // The edge that the point was found on, if any, goes to `on`. The edges are tried from `first` round to the one
    // before it. The place is the same from any of them, and so is what touching the edge found spares the tests of
    // the subpath's edges; but the vertices of a subpath that lies along another, as a sliver beside a side or a
    // strip beside a strip, mostly lie on the edge that the vertex before lay on, or on the next.
    Place place(FixedPoint p, int64_t distance, int first, int& on) const {
        on = -1;
        if (!covers(p)) return Place::outside;
        bool inside = false;
        // Whether the point lies near one of the edges from `from` to before `to`, each counted as it is met.
        const auto near_of = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const FixedPoint a = points[i], b = points[i + 1];
                // A point whose row lies beyond the edge's rows by more than the distance is neither near the edge
                // nor on a row that it crosses, as of most edges of a small subpath that lie beside the point.
                if (p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance) continue;
                if (point_near_edge(p, a, b, distance)) {
                    met += static_cast<uint64_t>(i - from + 1);
                    on = i;
                    return true;
                }
                inside ^= crosses_ray(p, a, b);
            }
            met += static_cast<uint64_t>(to - from);
            return false;
        };
        if (near_of(first, edges) || near_of(0, first)) return Place::on_edge;
        return inside ? Place::inside : Place::outside;
    }
    // Where an end of the edge from a to b was found on one of these edges, the two touch, and do not cross.
    bool crossed_by(FixedPoint a, FixedPoint b, int64_t distance, int a_on, int b_on) const {
        for (int i = 0; i < edges; ++i) {
            ++met;
            if (i != a_on && i != b_on && edges_cross(a, b, points[i], points[i + 1], distance)) return true;
        }
        return false;
    }
    bool contains(FixedPoint p) const {
        if (!covers(p)) return false;
        bool inside = false;
        for (int i = 0; i < edges; ++i) inside ^= crosses_ray(p, points[i], points[i + 1]);
        met += static_cast<uint64_t>(edges);
        return inside;
    }
    // As EdgeBands::met_by_edges and contains_work, with the inner subpath's own edges.
    static uint64_t bound(const Outline& inner, const Outline& outer) {
        const auto edges = static_cast<uint64_t>(outer.count());
        const FewEdges few(outer);
        uint64_t work = static_cast<uint64_t>(inner.count()) + edges;
        for (int k = 0; k < inner.count(); ++k) work += (few.covers(inner.points[k]) ? edges : 0) + edges;
        return work;
    }
};

}  // namespace

// Each subpath's edges are listed by bands, and tested against there, until the edges that its tests met in the bands,
// beyond a path down the trees (bit_width(E) places) for each search, pass what building its trees takes; from then
// on they are tested against in the trees. So a subpath's tests meet at most what the bands alone would, or twice the
// trees' building, with that path for each search, and what the trees meet. Trees that would meet a large part of
// the edges for one point, as where they all span its slabs, are no better than the bands, and are dropped. A pair
// whose work the bands said beforehand is tested in the bands still, and builds no trees, so that it meets no more
// than was said. A subpath of few edges is tested against one by one, and lists and keeps nothing.
struct SubpathTests::Kept {
    struct Said {
        uint32_t inner;
        int64_t distance;
        bool operator==(const Said&) const = default;
    };
    struct SaidHash {
        size_t operator()(const Said& said) const {
            return std::hash<uint64_t>{}(uint64_t{said.inner} * 0x9e3779b97f4a7c15 ^
                                         static_cast<uint64_t>(said.distance));
        }
    };
    Kept(const Outline& subpath, std::pmr::memory_resource* memory) : bands(subpath, memory), trees(subpath) {}

    bool said_by_bands(size_t inner, int64_t distance) const {
        return !said.empty() && said.contains({static_cast<uint32_t>(inner), distance});
    }

    EdgeBands bands;
    SubpathEdges trees;
    uint64_t charged = 0;     // what the bands met beyond the trees' paths
    bool bands_only = false;  // where the trees are of no use, or too few edges to build them
    std::unordered_set<Said, SaidHash> said;
};

namespace {

// What is kept of the subpaths lasts as long as the tests: the small pieces of it, as the bands of each of many small
// subpaths, are cut one after another from a few large blocks, none given back before the end, and larger ones, as
// those of a long subpath, come from the heap and go back to it as usual.
class KeptMemory : public std::pmr::memory_resource {
    static constexpr size_t small = 4096;
    std::pmr::monotonic_buffer_resource blocks_{size_t{1} << 16};

    static std::pmr::memory_resource* heap() { return std::pmr::new_delete_resource(); }

    void* do_allocate(size_t bytes, size_t alignment) override {
        return bytes <= small ? blocks_.allocate(bytes, alignment) : heap()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        if (bytes > small) heap()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

struct SubpathTests::Listed {
    static constexpr uint32_t none = UINT32_MAX;
    explicit Listed(size_t subpaths)
        : where(subpaths, none), middles(subpaths), found(subpaths), deepest(subpaths, -1) {}

    KeptMemory memory;            // of `kept`, which goes before it
    std::vector<uint32_t> where;  // of each subpath's edges in `kept`, or none
    std::pmr::deque<Kept> kept{&memory};
    std::vector<std::optional<FixedPoint>> middles;  // of each subpath, where `found` says it was looked for
    std::vector<bool> found;
    std::vector<int32_t> deepest;  // of each subpath, its vertex nearest the middle of its bounds, once found
};

SubpathTests::SubpathTests(const std::vector<Outline>& subpaths, NestingWork& work)
    : subpaths_(subpaths), meter_(work) {}

SubpathTests::~SubpathTests() = default;

SubpathTests::Listed& SubpathTests::listed() {
    if (!listed_) listed_ = std::make_unique<Listed>(subpaths_.size());
    return *listed_;
}

SubpathTests::Kept& SubpathTests::kept(size_t subpath) {
    Listed& listed = this->listed();
    uint32_t& where = listed.where[subpath];
    if (where == Listed::none) {
        where = static_cast<uint32_t>(listed.kept.size());
        Kept& kept = listed.kept.emplace_back(subpaths_[subpath], &listed.memory);
        kept.bands_only = !kept.trees.indexable();
        // Listing its edges by band.
        meter_.add(static_cast<uint64_t>(subpaths_[subpath].count()));
    }
    return listed.kept[where];
}

void SubpathTests::charge(Kept& kept, uint64_t met, uint64_t searches) {
    const uint64_t paths = searches * static_cast<uint64_t>(std::bit_width(static_cast<uint64_t>(kept.trees.edges())));
    kept.charged += met - std::min(met, paths);
}

bool SubpathTests::in_trees(Kept& kept) {
    if (kept.trees.indexed()) return true;
    if (kept.bands_only || kept.charged <= kept.trees.index_work()) return false;
    kept.trees.index(&meter_);
    // Where the even-odd rule meets a quarter of what a band holds, or more, so do their other searches.
    if (4 * kept.trees.contains_work() >= kept.bands.contains_work()) {
        kept.trees.drop();
        kept.bands_only = true;
    }
    return kept.trees.indexed();
}

void SubpathTests::forget_said() {
    if (!listed_) return;
    for (Kept& kept : listed_->kept) kept.said.clear();
}

const std::optional<FixedPoint>& SubpathTests::middle(size_t subpath) {
    Listed& listed = this->listed();
    if (!listed.found[subpath]) {
        listed.middles[subpath] = point_within(subpaths_[subpath], meter_);
        listed.found[subpath] = true;
    }
    return listed.middles[subpath];
}

uint64_t SubpathTests::middle_work(size_t subpath) {
    Listed& listed = this->listed();
    if (listed.found[subpath]) return 0;
    const Outline& s = subpaths_[subpath];
    std::optional<FixedPoint>& middle = listed.middles[subpath];
    uint64_t met = 0;
    // Most subpaths have a span wider than a unit across their middle row, tried as one of the probes.
    if (!(middle = point_within_middle_row(s, meter_))) {
        const uint64_t before = meter_.units();
        middle = point_within_other_rows(s, meter_);
        met = meter_.units() - before;
    }
    listed.found[subpath] = true;
    return met;
}

bool SubpathTests::lies_inside(size_t inner, size_t outer, int64_t distance, int* outside_vertex) {
    // The inner subpath's middle may be asked for after its vertices are placed, past a call: it is on its way while
    // they are, as the subpaths tested come in no order and it is mostly a miss of the caches.
    __builtin_prefetch(&listed().middles[inner]);
    if (outside_vertex != nullptr) *outside_vertex = -1;
    const Outline& subpath = subpaths_[inner];
    if (!bounds_may_hold(subpath.bounds, subpaths_[outer].bounds, distance)) return false;
    const auto count = static_cast<uint64_t>(subpath.count());
    const auto middle = [&]() -> const std::optional<FixedPoint>& { return this->middle(inner); };
    uint64_t searches = 0;
    int outside = -1;
    const auto tell = [&](bool inside) {
        if (outside_vertex != nullptr) *outside_vertex = outside;
        return inside;
    };
    if (subpaths_[outer].count() < few_edges) {
        const FewEdges few(subpaths_[outer]);
        const bool inside = test_few(subpath, few, distance, middle, searches, outside);
        meter_.add(few.met + count);
        return tell(inside);
    }
    Kept& kept = this->kept(outer);
    if (pokes_across(inner, outer, distance)) return tell(false);
    if (!kept.said_by_bands(inner, distance) && in_trees(kept)) {
        const uint64_t met_before = kept.trees.met();
        const bool inside =
            test(subpath, kept.trees, distance, middle, searches, outside, outside_vertex != nullptr, unchecked_);
        // The edges and places in order that it met, and each of its own.
        meter_.add(kept.trees.met() - met_before + count);
        return tell(inside);
    }
    const uint64_t met_before = kept.bands.met();
    const bool inside =
        test(subpath, kept.bands, distance, middle, searches, outside, outside_vertex != nullptr, unchecked_);
    const uint64_t met = kept.bands.met() - met_before;
    meter_.add(met + count);
    if (!kept.bands_only && !kept.trees.indexed()) charge(kept, met, searches);
    return tell(inside);
}

const FixedPoint* SubpathTests::poking(size_t inner, size_t outer) {
    const Outline& subpath = subpaths_[inner];
    const Outline& poking = subpaths_[outer];
    if (subpath.count() < few_edges || poking.count() < few_edges) return nullptr;
    int32_t& deepest = listed().deepest[outer];
    if (deepest < 0) {
        const LongRect& b = poking.bounds;
        const double middle_x = (static_cast<double>(b.left) + b.right) / 2,
                     middle_y = (static_cast<double>(b.top) + b.bottom) / 2;
        double nearest = INFINITY;
        for (int k = 0; k < poking.count(); ++k) {
            const double x = poking.points[k].x - middle_x, y = poking.points[k].y - middle_y;
            if (x * x + y * y < nearest) nearest = x * x + y * y, deepest = k;
        }
        meter_.add(static_cast<uint64_t>(poking.count()));
    }
    const FixedPoint* const at = &poking.points[deepest];
    const LongRect& b = subpath.bounds;
    return at->x <= b.left || at->x >= b.right || at->y <= b.top || at->y >= b.bottom ? nullptr : at;
}

bool SubpathTests::pokes_across(size_t inner, size_t outer, int64_t distance) {
    const FixedPoint* const at = poking(inner, outer);
    if (at == nullptr) return false;
    const EdgeBands& bands = kept(inner).bands;
    const uint64_t met_before = bands.met();
    uint64_t steps = 1;
    bool crosses = false;
    if (bands.place(*at, distance) == Place::inside) {
        const Outline& outer_subpath = subpaths_[outer];
        const int count = outer_subpath.count();
        const FixedPoint* const points = outer_subpath.points.data();
        const int from = static_cast<int>(at - points);
        // The steps, and what they may meet, come to no more than testing the vertex's two edges against every edge
        // that the bands list.
        uint64_t left = 2 * bands.listed();
        // Each way round from the vertex, while its edges lie inside and what the next may meet is within the rest.
        for (const int way : {1, count - 1}) {
            for (int k = from, taken = 0; !crosses && taken < count; ++taken) {
                const int next = (k + way) % count;
                const uint64_t most = bands.met_by_edge(points[k], points[next]) + 1;
                if (most > left) break;
                left -= most;
                ++steps;
                const EdgeBands::Meeting meeting = bands.first_met(points[k], points[next], distance);
                crosses = meeting == EdgeBands::Meeting::crosses;
                if (meeting != EdgeBands::Meeting::none) break;
                k = next;
            }
        }
    }
    meter_.add(bands.met() - met_before + steps);
    return crosses;
}

bool SubpathTests::contains(size_t subpath, FixedPoint p) {
    const Outline& outer = subpaths_[subpath];
    if (outer.count() < few_edges) {
        const FewEdges few(outer);
        const bool inside = few.contains(p);
        meter_.add(few.met + 1);
        return inside;
    }
    Kept& kept = this->kept(subpath);
    if (in_trees(kept)) {
        const uint64_t met_before = kept.trees.met();
        const bool inside = kept.trees.contains(p);
        meter_.add(kept.trees.met() - met_before + 1);
        return inside;
    }
    const uint64_t met_before = kept.bands.met();
    const bool inside = kept.bands.contains(p);
    meter_.add(kept.bands.met() - met_before + 1);
    return inside;
}

uint64_t SubpathTests::bound(const Outline& inner, const SubpathEdges& edges, int64_t distance, uint64_t& probes) {
    uint64_t work = static_cast<uint64_t>(inner.count()) + edges.contains_work();
    if (inner.count() > 1) {
        const Disc disc = disc_about(inner);
        work += edges.clear_work(disc.middle, disc.reach + distance, disc.most_tested, probes);
    }
    for (int k = 0; k < inner.count(); ++k) {
        work += edges.place_work(inner.points[k], distance, probes) +
                edges.crossing_work(inner.points[k], inner.points[k + 1], probes);
    }
    return work;
}

uint64_t SubpathTests::bound(const Outline& inner, const EdgeBands& bands) {
    return static_cast<uint64_t>(inner.count()) + bands.contains_work() + bands.met_by_edges(inner);
}

size_t SubpathTests::work(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_may_hold(subpath.bounds, subpaths_[outer].bounds, distance)) return 0;
    uint64_t probes = static_cast<uint64_t>(subpath.count()), work = middle_work(inner);
    if (subpaths_[outer].count() < few_edges) {
        meter_.add(probes);
        return static_cast<size_t>(std::min<uint64_t>(work + FewEdges::bound(subpath, subpaths_[outer]), SIZE_MAX));
    }
    const bool listing = listed().where[outer] == Listed::none;
    if (listing) work += static_cast<uint64_t>(subpaths_[outer].count());
    Kept& kept = this->kept(outer);
    // What pokes_across may meet: the inner subpath's bands listed, where they are not yet, one band for the vertex,
    // and for the steps of its walk no more than all that the bands list, twice: the share of the vertex's two edges.
    if (poking(inner, outer) != nullptr) {
        if (listed().where[inner] == Listed::none) work += static_cast<uint64_t>(subpath.count());
        const EdgeBands& bands = this->kept(inner).bands;
        work += bands.contains_work() + 2 * bands.listed() + 1;
    }
    // What building the trees takes counts for the pair whose work turns them to them, though they are dropped.
    const uint64_t built = kept.trees.built();
    const bool in_trees = this->in_trees(kept);
    work += kept.trees.built() - built;
    if (!in_trees) {
        const uint64_t said = bound(subpath, kept.bands);
        if (!kept.bands_only) kept.said.insert({static_cast<uint32_t>(inner), distance});
        meter_.add(probes);
        return static_cast<size_t>(std::min<uint64_t>(work + said, SIZE_MAX));
    }
    work += bound(subpath, kept.trees, distance, probes);
    meter_.add(probes);
    return static_cast<size_t>(std::min<uint64_t>(work, SIZE_MAX));
}

}  // namespace velloro

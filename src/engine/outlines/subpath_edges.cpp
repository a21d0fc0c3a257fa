#include "engine/outlines/subpath_edges.h"

#include <bit>
#include <span>

#include "engine/outlines/crossings.h"
#include "engine/outlines/point_ranges.h"
#include "engine/outlines/slab_tree.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

// Fewer edges than this are walked through: the trees would take longer.
constexpr int walked_edges = 16;

AxisPoint in_rows(FixedPoint p) { return {p.x, p.y}; }
AxisPoint in_columns(FixedPoint p) { return {p.y, p.x}; }

// Nearer horizontal than vertical, a horizontal edge too.
bool shallow(FixedPoint a, FixedPoint b) { return std::abs(int64_t{b.y} - a.y) < std::abs(int64_t{b.x} - a.x); }

}  // namespace

struct SubpathEdges::Index {
    SlabTree rows;     // each edge that is not horizontal, x across y
    SlabTree columns;  // each shallow edge, y across x
    PointRanges vertices;
};

SubpathEdges::SubpathEdges(const Outline& contour) : contour_(contour) {}

bool SubpathEdges::indexable() const { return contour_.count() >= walked_edges; }

uint64_t SubpathEdges::index_work() const {
    const auto edges = static_cast<uint64_t>(contour_.count());
    return 4 * edges * static_cast<uint64_t>(std::bit_width(edges));
}

void SubpathEdges::index() {
    const Outline& contour = contour_;
    const int edges = contour.count();
    if (index_ || !indexable()) return;
    built_ = static_cast<uint64_t>(edges);
    std::vector<SlabTree::Segment> rows, columns;
    for (int i = 0; i < edges; ++i) {
        FixedPoint a = contour.points[i], b = contour.points[i + 1];
        const auto edge = static_cast<uint32_t>(i);
        if (a.y != b.y) {
            if (a.y > b.y) std::swap(a, b);
            rows.push_back({a.x, a.y, b.x, b.y, edge});
        }
        if (shallow(a, b)) {
            if (a.x > b.x) std::swap(a, b);
            columns.push_back({a.y, a.x, b.y, b.x, edge});
        }
    }
    index_ = std::make_unique<const Index>(
        Index{SlabTree(std::move(rows)), SlabTree(std::move(columns)),
              PointRanges(std::span<const FixedPoint>(contour.points.data(), static_cast<size_t>(edges)))});
    const auto sorted = [](uint64_t n) { return n * static_cast<uint64_t>(std::bit_width(n)); };
    // The rows and the vertices' halves are sorted too.
    built_ +=
        sorted(index_->rows.entries()) + sorted(index_->columns.entries()) + 2 * sorted(static_cast<uint64_t>(edges));
}

SubpathEdges::~SubpathEdges() = default;

void SubpathEdges::drop() { index_.reset(); }

bool SubpathEdges::covers(FixedPoint p) const {
    const LongRect& r = contour_.bounds;
    return p.y >= int64_t{r.top} - on_edge_distance && p.y <= int64_t{r.bottom} + on_edge_distance &&
           p.x >= int64_t{r.left} - on_edge_distance && p.x <= int64_t{r.right} + on_edge_distance;
}

// A proper crossing lies within the bounds of both edges.
bool SubpathEdges::misses(FixedPoint a, FixedPoint b) const {
    const LongRect& r = contour_.bounds;
    return std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.top ||
           std::min(a.y, b.y) > r.bottom;
}

// The edges that may lie within the distance of p, a run at a time, and at least every one that does.
//
// Where `point_near_edge` finds an edge within the distance, the edge comes within r = distance + 2 of p: the test
// rounds its few products of coordinates below 2^33 by a part in 2^52 or so, far less than a unit. Let q be a point of
// the edge within r of p. A steep edge (as far down as across, or further) is in the tree of rows. Where p's row lies
// below its top and down to its bottom, it is on p's path in that tree, and passes the row within
// |q.x - p.x| + |q.y - p.y| <= sqrt(2) r of p across, since it runs no further across than down. Elsewhere, its end
// at the row nearer p's lies between q's row and p's, so within r of p down and, the edge being steep, within
// |q.y - p.y| + |q.x - p.x| <= sqrt(2) r across: a vertex in the square of half-side sqrt(2) r about p. A shallow edge
// is the same in the tree of columns, with x and y swapped, and an edge of no length is a vertex. Within a node of a
// tree, the edges pass a row in order, so those that pass within the reach of p are a run found by halving. So the
// runs of both trees within sqrt(2) r of p across, and the edges of the vertices in that square, hold every edge
// within the distance, and each of them lies within 2 r of p.
template <class Visit>
bool SubpathEdges::any_near(FixedPoint p, int64_t distance, uint64_t& met, Visit& visit) const {
    const int64_t r = distance + 2, reach = r + r / 2 + 1;  // beyond sqrt(2) r
    const Index& index = *index_;
    return index.rows.any_across(in_rows(p), reach, met, [&](SlabTree::Entries run) {
        return visit.segments(index.rows, run);
    }) || index.columns.any_across(in_columns(p), reach, met, [&](SlabTree::Entries run) {
        return visit.segments(index.columns, run);
    }) || index.vertices.any_within(p, reach, met, [&](PointRanges::Indices run) { return visit.vertices(run); });
}

// The edges that may cross the edge from a to b, a run at a time, and at least every one that does: where it crosses
// one that is not horizontal, it does so below that one's top and above its bottom, and where it crosses a horizontal
// one, right of its left end and left of its right one. The tree of columns holds other edges too, which are left to
// the tree of rows.
template <class Visit>
bool SubpathEdges::any_meeting(FixedPoint a, FixedPoint b, uint64_t& met, Visit& visit) const {
    const Index& index = *index_;
    return index.rows.any_meeting(in_rows(a), in_rows(b), met,
                                  [&](SlabTree::Entries run) { return visit.segments(index.rows, run, false); }) ||
           index.columns.any_meeting(in_columns(a), in_columns(b), met,
                                     [&](SlabTree::Entries run) { return visit.segments(index.columns, run, true); });
}

// Tests each edge that a search finds, and counts it.
struct SubpathEdges::Near {
    const SubpathEdges& edges;
    FixedPoint p;
    int64_t distance;

    bool near(int edge) const {
        ++edges.met_;
        return point_near_edge(p, edges.contour_.points[edge], edges.contour_.points[edge + 1], distance);
    }
    bool segments(const SlabTree& tree, SlabTree::Entries run) const {
        return std::any_of(run.begin(), run.end(),
                           [&](uint32_t i) { return near(static_cast<int>(tree.segment(i).edge)); });
    }
    // The edges that begin and end at each vertex.
    bool vertices(PointRanges::Indices run) const {
        const int count = edges.contour_.count();
        return std::any_of(run.begin(), run.end(), [&](uint32_t v) {
            const int i = static_cast<int>(v);
            return near(i) || near(i == 0 ? count - 1 : i - 1);
        });
    }
};

// Counts what a search would test.
struct SubpathEdges::Counted {
    uint64_t edges = 0;

    bool segments(const SlabTree&, SlabTree::Entries run, bool = false) { return edges += run.size(), false; }
    bool vertices(PointRanges::Indices run) { return edges += 2 * run.size(), false; }
};

Place SubpathEdges::place(FixedPoint p, int64_t distance) const {
    if (!covers(p)) return Place::outside;
    if (!index_) {
        bool inside = false;
        for (int i = 0; i < contour_.count(); ++i) {
            const FixedPoint a = contour_.points[i], b = contour_.points[i + 1];
            ++met_;
            if (point_near_edge(p, a, b, distance)) return Place::on_edge;
            inside ^= edge_crosses_ray(p, a, b);
        }
        return inside ? Place::inside : Place::outside;
    }
    Near near{*this, p, distance};
    if (any_near(p, distance, met_, near)) return Place::on_edge;
    return index_->rows.odd_beyond(in_rows(p), met_) ? Place::inside : Place::outside;
}

bool SubpathEdges::contains(FixedPoint p) const {
    if (!covers(p)) return false;
    if (index_) return index_->rows.odd_beyond(in_rows(p), met_);
    bool inside = false;
    for (int i = 0; i < contour_.count(); ++i)
        inside ^= edge_crosses_ray(p, contour_.points[i], contour_.points[i + 1]);
    met_ += static_cast<uint64_t>(contour_.count());
    return inside;
}

bool SubpathEdges::crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const {
    if (misses(a, b)) return false;
    const auto crosses = [&](int i) {
        ++met_;
        const FixedPoint c = contour_.points[i], d = contour_.points[i + 1];
        return edges_cross(a, b, c, d, distance);
    };
    if (!index_) {
        for (int i = 0; i < contour_.count(); ++i) {
            if (crosses(i)) return true;
        }
        return false;
    }
    struct Crossing {
        const decltype(crosses)& test;
        bool segments(const SlabTree& tree, SlabTree::Entries run, bool horizontal_only) const {
            return std::any_of(run.begin(), run.end(), [&](uint32_t i) {
                const SlabTree::Segment& s = tree.segment(i);
                return (!horizontal_only || s.top_across == s.bottom_across) && test(static_cast<int>(s.edge));
            });
        }
    } crossing{crosses};
    return any_meeting(a, b, met_, crossing);
}

uint64_t SubpathEdges::place_work(FixedPoint p, int64_t distance, uint64_t& probes) const {
    if (!covers(p)) return 0;
    if (!index_) return static_cast<uint64_t>(contour_.count());
    Counted counted;
    uint64_t met = 0;
    any_near(p, distance, met, counted);
    probes += met;
    return met + counted.edges + index_->rows.most_met_by_odd_beyond();
}

uint64_t SubpathEdges::crossing_work(FixedPoint a, FixedPoint b, uint64_t& probes) const {
    if (misses(a, b)) return 0;
    if (!index_) return static_cast<uint64_t>(contour_.count());
    Counted counted;
    uint64_t met = 0;
    any_meeting(a, b, met, counted);
    probes += met;
    return met + counted.edges;
}

uint64_t SubpathEdges::contains_work() const {
    return index_ ? index_->rows.most_met_by_odd_beyond() : static_cast<uint64_t>(contour_.count());
}

}  // namespace velloro

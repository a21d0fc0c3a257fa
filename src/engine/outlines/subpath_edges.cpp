#include "engine/outlines/subpath_edges.h"

#include <span>

#include "engine/outlines/crossings.h"
#include "engine/outlines/edge_index.h"
#include "engine/outlines/nesting_work.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

// Fewer edges than this are walked through: the trees would take longer.
constexpr int walked_edges = 16;

}  // namespace

struct SubpathEdges::Index : EdgeIndex {};

SubpathEdges::SubpathEdges(const Outline& contour) : contour_(contour) {}

bool SubpathEdges::indexable() const { return contour_.count() >= walked_edges; }

uint64_t SubpathEdges::index_work() const { return velloro::index_work(static_cast<uint64_t>(contour_.count())); }

void SubpathEdges::index(NestingWork* meter) {
    const Outline& contour = contour_;
    const int edges = contour.count();
    if (index_ || !indexable()) return;
    built_ = 0;
    const auto build = [&](uint64_t units) {
        built_ += units;
        if (meter != nullptr) meter->add(units);
    };
    build(static_cast<uint64_t>(edges));
    const auto ends = [&](size_t i) { return std::pair{contour.points[i], contour.points[i + 1]}; };
    index_ = std::make_unique<const Index>(
        Index{EdgeIndex::of(static_cast<size_t>(edges), ends,
                            std::span<const FixedPoint>(contour.points.data(), static_cast<size_t>(edges)), build)});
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
template <class Visit>
bool SubpathEdges::any_near(FixedPoint p, int64_t distance, uint64_t& met, Visit& visit) const {
    return index_->any_near(p, distance, met, visit);
}

// The edges that may cross the edge from a to b, a run at a time, and at least every one that does: where it crosses
// one that is not horizontal, it does so below that one's top and above its bottom, and where it crosses a horizontal
// one, right of its left end and left of its right one. The tree of columns holds other edges too, which are left to
// the tree of rows.
template <class Visit>
bool SubpathEdges::any_meeting(FixedPoint a, FixedPoint b, uint64_t& met, Visit& visit) const {
    const Index& index = *index_;
    return index.rows.any_meeting(EdgeIndex::in_rows(a), EdgeIndex::in_rows(b), met,
                                  [&](SlabTree::Entries run) { return visit.segments(index.rows, run, false); }) ||
           index.columns.any_meeting(EdgeIndex::in_columns(a), EdgeIndex::in_columns(b), met,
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
    return index_->rows.odd_beyond(EdgeIndex::in_rows(p), met_) ? Place::inside : Place::outside;
}

bool SubpathEdges::contains(FixedPoint p) const {
    if (!covers(p)) return false;
    if (index_) return index_->rows.odd_beyond(EdgeIndex::in_rows(p), met_);
    bool inside = false;
    for (int i = 0; i < contour_.count(); ++i)
        inside ^= edge_crosses_ray(p, contour_.points[i], contour_.points[i + 1]);
    met_ += static_cast<uint64_t>(contour_.count());
    return inside;
}

bool SubpathEdges::clear_around(FixedPoint p, int64_t distance, uint64_t most) const {
    if (!index_) {
        if (static_cast<uint64_t>(contour_.count()) > most) return false;
        for (int i = 0; i < contour_.count(); ++i) {
            ++met_;
            if (point_near_edge(p, contour_.points[i], contour_.points[i + 1], distance)) return false;
        }
        return true;
    }
    // Stops once it has tested as many as it may, as at an edge found near.
    struct Few {
        Near near;
        uint64_t left;
        bool tested(int edge) { return left == 0 || (--left, near.near(edge)); }
        bool segments(const SlabTree& tree, SlabTree::Entries run) {
            return std::any_of(run.begin(), run.end(),
                               [&](uint32_t i) { return tested(static_cast<int>(tree.segment(i).edge)); });
        }
        bool vertices(PointRanges::Indices run) {
            const int count = near.edges.contour_.count();
            return std::any_of(run.begin(), run.end(), [&](uint32_t v) {
                const int i = static_cast<int>(v);
                return tested(i) || tested(i == 0 ? count - 1 : i - 1);
            });
        }
    } few{{*this, p, distance}, most};
    return !any_near(p, distance, met_, few);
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

uint64_t SubpathEdges::clear_work(FixedPoint p, int64_t distance, uint64_t most, uint64_t& probes) const {
    if (!index_) return static_cast<uint64_t>(contour_.count()) > most ? 0 : static_cast<uint64_t>(contour_.count());
    Counted counted;
    uint64_t met = 0;
    any_near(p, distance, met, counted);
    probes += met;
    return met + std::min(counted.edges, most);
}

uint64_t SubpathEdges::contains_work() const {
    return index_ ? index_->rows.most_met_by_odd_beyond() : static_cast<uint64_t>(contour_.count());
}

}  // namespace velloro

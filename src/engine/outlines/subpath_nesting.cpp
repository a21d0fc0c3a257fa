#include "engine/outlines/subpath_nesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory_resource>
#include <numeric>
#include <optional>
#include <queue>
#include <set>

#include "engine/outlines/orientation.h"

namespace velloro {
namespace {

using Wide = __int128;

constexpr uint32_t nothing = UINT32_MAX;
// The gap to the right of an edge lies in its subpath where that lies to its right, else in the one around it.
constexpr uint32_t by_side = UINT32_MAX - 1;

// How near a point must come to an edge to lie on it: a curve may stand this far, its flatness, from the chords that
// stand for it.
constexpr int64_t on_edge_distance = fixed_one / 4;
// How near a point must come to an edge to lie on it exactly: points worked out apart round this far from one line.
constexpr int64_t rounding_distance = 2;
// How many vertices ahead of the sweep their edges are fetched.
constexpr size_t prefetch_distance = 16;

// An edge as its subpath runs it.
struct Run {
    FixedPoint from, to;
    uint32_t subpath;
};

bool near_edge(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
    if (p.x < std::min(a.x, b.x) - distance || p.x > std::max(a.x, b.x) + distance ||
        p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance)
        return false;
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
    const double length = dx * dx + dy * dy;
    const double along = length == 0 ? 0 : std::clamp((px * dx + py * dy) / length, 0.0, 1.0);
    const double ox = px - along * dx, oy = py - along * dy;
    return ox * ox + oy * oy <= static_cast<double>(distance) * distance;
}

// Two edges that cross touch where an end of one comes within the distance of the other: a curve flattened beside
// another, or a hole that pokes out of its shape by less than that.
bool touch(const Run& a, const Run& b, int64_t distance) {
    return near_edge(a.from, b.from, b.to, distance) || near_edge(a.to, b.from, b.to, distance) ||
           near_edge(b.from, a.from, a.to, distance) || near_edge(b.to, a.from, a.to, distance);
}

Wide cross(FixedPoint origin, FixedPoint a, FixedPoint b) {
    return Wide{int64_t{a.x} - origin.x} * (int64_t{b.y} - origin.y) -
           Wide{int64_t{a.y} - origin.y} * (int64_t{b.x} - origin.x);
}

Wide ceil_div(Wide n, Wide d) {
    const Wide q = n / d;
    return q + (n % d != 0 && (n > 0) == (d > 0));
}

// Which subpath lies directly around each, found by moving a line down the fill. The line meets the edges in an order
// across it, kept in `status_`; each gap between two edges lies inside the subpath of the edge on its left or, where
// that edge has its subpath on its left, in the subpath around that one. Where a subpath begins, at its top vertex,
// the gap it begins in tells which subpath holds it. Two edges that come to cross are found while they are neighbours
// on the line, before they cross, and change places where they do. Where an end of one comes within the on-edge
// distance of the other, as where a hole pokes out of its shape or curves flattened side by side touch, the smaller
// subpath may still lie in the larger; otherwise neither lies in the other. The swaps are limited to the number of
// edges, and past that a subpath that crosses another leaves the line; so the sweep takes E log E for E edges, and
// memory in proportion to them, whatever their shape.
class SubpathSweep {
public:
    SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order);

    void run();

    size_t parent(size_t subpath) const {
        const uint32_t around = parent_[internal_[subpath]];
        return around == nothing ? SIZE_MAX : id_[around];
    }
    // The subpath reaches beyond the one around it by more than the rounding of a point.
    bool reaches_beyond(size_t subpath) const { return beyond_[internal_[subpath]]; }

private:
    enum State : uint8_t { waiting, active, done, interior_right = 4 };

    // An edge on the line, with what its order needs; edges that cross swap their slots.
    struct Slot {
        mutable uint32_t edge;
        // Along one line, edges with their subpath on the left come first, and the outermost subpath first on
        // either side: the top bit tells that the subpath lies to the right, the rest rank it.
        mutable uint32_t depth;
        mutable FixedPoint top, bottom;
        mutable double slope;  // across by down

        bool inside_right() const { return depth >> 31; }
    };
    // A point on the current row.
    struct Probe {
        int64_t x;
    };
    struct Order {
        using is_transparent = void;
        const SubpathSweep* sweep;
        bool operator()(const Slot& a, const Slot& b) const { return sweep->before(a, b); }
        bool operator()(const Slot& a, Probe p) const { return sweep->compare_x(a, p.x) < 0; }
        bool operator()(Probe p, const Slot& b) const { return sweep->compare_x(b, p.x) > 0; }
    };
    using Status = std::pmr::set<Slot, Order>;

    struct Vertex {
        int32_t y, x;
        uint32_t edge;  // the edge that leaves it
        bool operator<(const Vertex& o) const { return std::tie(y, x, edge) < std::tie(o.y, o.x, o.edge); }
    };
    struct Crossing {
        int64_t row;
        uint32_t left, right;
        bool operator>(const Crossing& o) const { return row > o.row; }
    };
    // A horizontal edge that some edge on the line crosses, settled once the row's subpaths have begun.
    struct Pending {
        Run horizontal;
        uint32_t edge;
    };

    // The edge that leaves the vertex that this one reaches.
    uint32_t edge_after(uint32_t edge) const {
        const uint32_t s = edges_[edge].subpath;
        const bool last = edge + 1 == edges_.size() || edges_[edge + 1].subpath != s;
        return static_cast<uint32_t>(last ? first_edge_[s] : edge + 1);
    }
    Run run_of(uint32_t edge) const { return {edges_[edge].from, edges_[edge_after(edge)].from, edges_[edge].subpath}; }
    // The edge that reaches the vertex that this one leaves.
    uint32_t edge_before(uint32_t edge) const {
        const uint32_t s = edges_[edge].subpath;
        if (edge > 0 && edges_[edge - 1].subpath == s) return edge - 1;
        return static_cast<uint32_t>(first_edge_[s] + counts_[s] - 1);
    }
    std::pair<FixedPoint, FixedPoint> ends(uint32_t edge) const {
        const Run r = run_of(edge);
        return r.from.y < r.to.y ? std::pair{r.from, r.to} : std::pair{r.to, r.from};
    }

    double x_at_row(const Slot& slot) const { return slot.top.x + static_cast<double>(y_ - slot.top.y) * slot.slope; }

    // The sign of the edge's x on the current row less x.
    int compare_x(const Slot& slot, int64_t x) const {
        const FixedPoint a = slot.top, b = slot.bottom;
        const double near = x_at_row(slot) - static_cast<double>(x);
        if (std::abs(near) > 1) return near < 0 ? -1 : 1;
        const int64_t dy = int64_t{b.y} - a.y;
        const Wide at = Wide{a.x} * dy + Wide{y_ - a.y} * (int64_t{b.x} - a.x), probe = Wide{x} * dy;
        return at < probe ? -1 : at > probe;
    }

    // Across the current row, then just below it; edges along one line go from the outermost subpath in, on either
    // side, and those with their subpath on the left before those with it on the right.
    bool before(const Slot& e, const Slot& f) const {
        if (e.edge == f.edge) return false;
        const FixedPoint a = e.top, b = e.bottom, c = f.top, d = f.bottom;
        if (a != c || b != d) {
            // Rounding in doubles stays far within a unit.
            const double apart = x_at_row(e) - x_at_row(f);
            if (std::abs(apart) > 1) return apart < 0;
            const int64_t dy_e = int64_t{b.y} - a.y, dx_e = int64_t{b.x} - a.x;
            const int64_t dy_f = int64_t{d.y} - c.y, dx_f = int64_t{d.x} - c.x;
            const Wide x_e = (Wide{a.x} * dy_e + Wide{y_ - a.y} * dx_e) * dy_f;
            const Wide x_f = (Wide{c.x} * dy_f + Wide{y_ - c.y} * dx_f) * dy_e;
            if (x_e != x_f) return x_e < x_f;
            const Wide slope_e = Wide{dx_e} * dy_f, slope_f = Wide{dx_f} * dy_e;
            if (slope_e != slope_f) return slope_e < slope_f;
        }
        return e.depth != f.depth ? e.depth < f.depth : e.edge < f.edge;
    }

    // The subpath that holds the gap to the right of the edge.
    uint32_t right_of(uint32_t edge) const {
        if (edges_[edge].label != by_side) return edges_[edge].label;
        return edges_[edge].state & interior_right ? edges_[edge].subpath : parent_[edges_[edge].subpath];
    }

    void number_by_start(const std::vector<Outline>& subpaths, const std::vector<size_t>& order);
    void lay_out_edges(const std::vector<Outline>& subpaths);
    void cross_at_row();
    void remove_ending(const Vertex& v);
    void find_crossed_horizontals(const Vertex& v, std::vector<Pending>& pending);
    void place(const Vertex& v);
    void open(uint32_t subpath, uint32_t leaving);
    void begin_in(uint32_t subpath, Status::iterator place);
    void check_vertex(uint32_t subpath, FixedPoint v);
    void settle(const Pending& p);

    Status::iterator insert(uint32_t edge, uint32_t label = by_side);
    void remove(uint32_t edge);
    void check(Status::iterator left);
    void swap(Status::iterator left, Status::iterator right);
    void touching(const Run& a, const Run& b);
    void lying_across(uint32_t a, uint32_t b, bool leave);
    void take_out(uint32_t subpath);

    // The subpaths go by where they begin: the sweep's own numbers for them, and theirs in the fill.
    std::vector<uint32_t> id_, internal_;
    std::vector<uint32_t> rank_;
    std::vector<size_t> first_edge_;
    // What the sweep keeps of each edge, together, as it meets them in no order.
    struct Edge {
        FixedPoint from;  // where it begins: it ends where the next edge of its subpath begins
        uint32_t subpath;
        uint32_t label;  // what holds the gap to its right on the line
        uint8_t state;
    };
    std::vector<Edge> edges_;
    std::vector<LongRect> bounds_;
    std::vector<int> counts_;  // of each subpath's edges
    std::vector<Status::iterator> where_;
    std::vector<uint32_t> parent_;
    std::vector<bool> opened_, taken_;
    std::vector<int64_t> left_line_at_;  // the row where a subpath taken out left the line
    std::vector<bool> left_down_;        // the edge down the left of the subpath's top vertex runs down: its inside is
                                         // then to the right of the edges that run down
    std::vector<bool> beyond_;
    std::pmr::unsynchronized_pool_resource pool_;
    Status status_;
    std::priority_queue<Crossing, std::vector<Crossing>, std::greater<>> crossings_;
    int64_t y_ = 0;
    // Where the next edges down from a point go, of each side, while the row's vertices are placed.
    FixedPoint hint_point_;
    int64_t hint_row_ = -1;
    std::array<std::optional<Status::iterator>, 2> hints_;
    size_t swaps_left_ = 0;
};

SubpathSweep::SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order)
    : id_(subpaths.size()),
      internal_(subpaths.size()),
      rank_(subpaths.size()),
      first_edge_(subpaths.size()),
      parent_(subpaths.size(), nothing),
      opened_(subpaths.size(), false),
      taken_(subpaths.size(), false),
      left_line_at_(subpaths.size(), 0),
      left_down_(subpaths.size(), false),
      beyond_(subpaths.size(), false),
      status_(Order{this}, &pool_) {
    number_by_start(subpaths, order);
    lay_out_edges(subpaths);
}

// The subpaths, and their edges, go by where they begin, so that what the sweep reads as it goes down the fill lies
// together; those that begin in one place go by rank, and so do their vertices.
void SubpathSweep::number_by_start(const std::vector<Outline>& subpaths, const std::vector<size_t>& order) {
    std::vector<uint32_t> ranks(subpaths.size());
    for (size_t r = 0; r < order.size(); ++r) ranks[order[r]] = static_cast<uint32_t>(r);
    struct Start {
        int32_t y, x;
        uint32_t rank, subpath;
        bool operator<(const Start& o) const { return std::tie(y, x, rank) < std::tie(o.y, o.x, o.rank); }
    };
    std::vector<Start> starts;
    starts.reserve(subpaths.size());
    for (size_t s = 0; s < subpaths.size(); ++s) {
        const std::vector<FixedPoint>& points = subpaths[s].points;
        const auto top = std::min_element(points.begin(), points.end() - 1, [](FixedPoint a, FixedPoint b) {
            return std::tie(a.y, a.x) < std::tie(b.y, b.x);
        });
        starts.push_back({top->y, top->x, ranks[s], static_cast<uint32_t>(s)});
    }
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i < starts.size(); ++i) {
        id_[i] = starts[i].subpath;
        internal_[id_[i]] = static_cast<uint32_t>(i);
        rank_[i] = starts[i].rank;
    }
}

void SubpathSweep::lay_out_edges(const std::vector<Outline>& subpaths) {
    size_t edges = 0;
    for (size_t i = 0; i < id_.size(); ++i) {
        first_edge_[i] = edges;
        edges += subpaths[id_[i]].count();
    }
    edges_.resize(edges);
    bounds_.reserve(subpaths.size());
    counts_.reserve(subpaths.size());
    for (size_t i = 0; i < id_.size(); ++i) {
        const Outline& subpath = subpaths[id_[i]];
        for (int k = 0; k < subpath.count(); ++k)
            edges_[first_edge_[i] + k] = {subpath.points[k], static_cast<uint32_t>(i), by_side, waiting};
        bounds_.push_back(subpath.bounds);
        counts_.push_back(subpath.count());
    }
    where_.resize(edges);
    swaps_left_ = edges;
}

void SubpathSweep::run() {
    std::vector<Vertex> vertices;
    vertices.reserve(edges_.size());
    for (size_t edge = 0; edge < edges_.size(); ++edge)
        vertices.push_back({edges_[edge].from.y, edges_[edge].from.x, static_cast<uint32_t>(edge)});
    std::sort(vertices.begin(), vertices.end());
    std::vector<Pending> pending;
    for (size_t i = 0; i < vertices.size() || !crossings_.empty();) {
        y_ = i == vertices.size() ? crossings_.top().row
             : crossings_.empty() ? vertices[i].y
                                  : std::min<int64_t>(vertices[i].y, crossings_.top().row);
        cross_at_row();
        size_t end = i;
        while (end < vertices.size() && vertices[end].y == y_) ++end;
        for (size_t k = i; k < end; ++k) {
            // The vertices come in no order of their edges: fetch those of the vertices ahead while these are met.
            if (k + prefetch_distance < vertices.size())
                __builtin_prefetch(&edges_[vertices[k + prefetch_distance].edge]);
            remove_ending(vertices[k]);
        }
        for (size_t k = i; k < end; ++k) find_crossed_horizontals(vertices[k], pending);
        for (size_t k = i; k < end; ++k) place(vertices[k]);
        for (const Pending& p : pending) settle(p);
        pending.clear();
        cross_at_row();
        i = end;
    }
    // Nothing showed whether what lay in a subpath that left the line reached beyond it afterwards.
    for (size_t s = 0; s < parent_.size(); ++s) {
        const uint32_t around = parent_[s];
        if (around != nothing && taken_[around] && bounds_[s].bottom > left_line_at_[around]) beyond_[s] = true;
    }
}

// Edges that have come to cross by this row change places, or one of their subpaths leaves the line.
void SubpathSweep::cross_at_row() {
    while (!crossings_.empty() && crossings_.top().row <= y_) {
        const Crossing c = crossings_.top();
        crossings_.pop();
        if (edges_[c.left].state % 4 != active || edges_[c.right].state % 4 != active) continue;
        const Status::iterator left = where_[c.left], right = std::next(left);
        if (right == status_.end() || right->edge != c.right || !before(*right, *left)) continue;
        const Run a = run_of(c.left), b = run_of(c.right);
        if (swaps_left_ == 0) {
            if (a.subpath == b.subpath)
                take_out(a.subpath);
            else
                lying_across(a.subpath, b.subpath, true);
            continue;
        }
        swap(left, right);
        if (a.subpath == b.subpath) continue;
        if (touch(a, b, on_edge_distance))
            touching(a, b);
        else
            lying_across(a.subpath, b.subpath, false);
    }
}

void SubpathSweep::remove_ending(const Vertex& v) {
    for (const uint32_t edge : {edge_before(v.edge), v.edge}) {
        const auto [top, bottom] = ends(edge);
        if (top.y < bottom.y && bottom.y == v.y && edges_[edge].state % 4 == active) remove(edge);
    }
}

// The line holds only the edges that run through the row: those that cross a horizontal edge of another subpath
// within it. The first and last are enough to find that two subpaths lie across one another.
void SubpathSweep::find_crossed_horizontals(const Vertex& v, std::vector<Pending>& pending) {
    const uint32_t s = edges_[v.edge].subpath;
    if (taken_[s]) return;
    for (const uint32_t edge : {edge_before(v.edge), v.edge}) {
        const Run r = run_of(edge);
        const FixedPoint other = r.from.y == v.y && r.from.x == v.x ? r.to : r.from;
        if (other.y != v.y || other.x <= v.x) continue;
        const Status::iterator first = status_.upper_bound(Probe{v.x});
        if (first == status_.end() || compare_x(*first, other.x) >= 0) continue;
        if (edges_[first->edge].subpath != s) pending.push_back({r, first->edge});
        const Status::iterator next = std::next(first);
        if (next == status_.end() || compare_x(*next, other.x) >= 0) continue;
        const Status::iterator last = std::prev(status_.lower_bound(Probe{other.x}));
        if (edges_[last->edge].subpath != s) pending.push_back({r, last->edge});
    }
}

void SubpathSweep::place(const Vertex& v) {
    const uint32_t s = edges_[v.edge].subpath;
    if (taken_[s]) return;
    if (!opened_[s]) return open(s, v.edge);
    // Where the subpath's side runs on down through the vertex, the edge below holds what the edge above held.
    const uint32_t in = edge_before(v.edge), out = v.edge;
    const auto [in_top, in_bottom] = ends(in);
    const auto [out_top, out_bottom] = ends(out);
    const bool in_starts = in_top.y < in_bottom.y && in_top.y == v.y && edges_[in].state == waiting;
    const bool out_starts = out_top.y < out_bottom.y && out_top.y == v.y && edges_[out].state == waiting;
    if (in_starts) insert(in, out_bottom.y == v.y && out_top.y < v.y ? edges_[out].label : by_side);
    if (out_starts) insert(out, in_bottom.y == v.y && in_top.y < v.y ? edges_[in].label : by_side);
    check_vertex(s, {v.x, v.y});
}

// At its top vertex, the first in the order of the rows, a subpath lies between its two edges below, in the gap to
// the right of the edge on the line before the left one.
void SubpathSweep::open(uint32_t subpath, uint32_t leaving) {
    opened_[subpath] = true;
    const int count = counts_[subpath];
    const FixedPoint v = edges_[leaving].from;
    // The edges that reach it from the vertices before and after it that lie elsewhere.
    uint32_t in_edge = edge_before(leaving), out_edge = leaving;
    for (int n = 0; n < count && edges_[in_edge].from == v; ++n) in_edge = edge_before(in_edge);
    for (int n = 0; n < count && run_of(out_edge).to == v; ++n) out_edge = edge_after(out_edge);
    const FixedPoint p = edges_[in_edge].from, q = run_of(out_edge).to;
    const bool in_down = p.y > v.y, out_down = q.y > v.y;
    if (!in_down && !out_down) return begin_in(subpath, status_.upper_bound(Probe{v.x}));
    // Of two edges down, the left is the one that leans further left.
    const bool out_left = !in_down || (out_down && Wide{int64_t{q.x} - v.x} * (int64_t{p.y} - v.y) <
                                                       Wide{int64_t{p.x} - v.x} * (int64_t{q.y} - v.y));
    left_down_[subpath] = out_left;
    begin_in(subpath, insert(out_left ? out_edge : in_edge));
    if (in_down && out_down) insert(out_left ? in_edge : out_edge);
}

// The subpath lies in what holds the gap before that place on the line, or in what holds that, as only a larger
// subpath can hold it.
void SubpathSweep::begin_in(uint32_t subpath, Status::iterator place) {
    uint32_t around = place == status_.begin() ? nothing : right_of(std::prev(place)->edge);
    while (around != nothing && rank_[around] > rank_[subpath]) around = parent_[around];
    parent_[subpath] = around;
}

// A vertex beyond the bounds of the subpath around it lies outside it. One beside its edge on its outer side, and on no
// edge of it, shows that the subpath reaches beyond it; by how far, the edges above and below the row may tell better.
void SubpathSweep::check_vertex(uint32_t subpath, FixedPoint v) {
    const uint32_t around = parent_[subpath];
    if (around == nothing) return;
    const LongRect& r = bounds_[around];
    const int64_t beyond =
        std::max({int64_t{r.top} - v.y, int64_t{v.y} - r.bottom, int64_t{r.left} - v.x, int64_t{v.x} - r.right});
    if (beyond > rounding_distance) beyond_[subpath] = true;
    if (beyond > on_edge_distance) {
        parent_[subpath] = parent_[around];
        return;
    }
    const Status::iterator left = status_.lower_bound(Probe{v.x}), right = status_.upper_bound(Probe{v.x});
    if (left != right && (edges_[left->edge].subpath == around || edges_[std::prev(right)->edge].subpath == around))
        return;
    const auto outside = [&](Status::iterator edge, bool inside_right) {
        if (edges_[edge->edge].subpath != around || bool(edges_[edge->edge].state & interior_right) != inside_right)
            return false;
        const Run e = run_of(edge->edge);
        return !near_edge(v, e.from, e.to, rounding_distance);
    };
    if ((right != status_.end() && outside(right, true)) ||
        (left != status_.begin() && outside(std::prev(left), false)))
        beyond_[subpath] = true;
}

void SubpathSweep::settle(const Pending& p) {
    if (taken_[p.horizontal.subpath] || edges_[p.edge].state % 4 != active) return;
    const Run r = run_of(p.edge);
    if (touch(p.horizontal, r, on_edge_distance))
        touching(p.horizontal, r);
    else
        lying_across(p.horizontal.subpath, r.subpath, false);
}

SubpathSweep::Status::iterator SubpathSweep::insert(uint32_t edge, uint32_t label) {
    const Run r = run_of(edge);
    edges_[edge].label = label;
    const bool inside_right = (r.to.y > r.from.y) == left_down_[r.subpath];
    edges_[edge].state = active | (inside_right ? interior_right : 0);
    const uint32_t rank = rank_[r.subpath];
    const auto [top, bottom] = ends(edge);
    const Slot slot{edge, inside_right ? 0x80000000 | rank : 0x7FFFFFFF - rank, top, bottom,
                    (static_cast<double>(bottom.x) - top.x) / (static_cast<double>(bottom.y) - top.y)};
    // Of many edges down from one point, as where a side runs up and down one line, each usually goes just before
    // the edge that followed the last of its side.
    if (top != hint_point_ || y_ != hint_row_) {
        hint_point_ = top;
        hint_row_ = y_;
        hints_ = {std::nullopt, std::nullopt};
    }
    std::optional<Status::iterator>& hint = hints_[inside_right];
    const Status::iterator it = hint ? status_.insert(*hint, slot) : status_.insert(slot).first;
    if (!hint || (*hint != status_.end() && !before(slot, **hint))) hint = std::next(it);
    where_[edge] = it;
    if (it != status_.begin()) check(std::prev(it));
    check(it);
    return it;
}

void SubpathSweep::remove(uint32_t edge) {
    const Status::iterator it = where_[edge];
    edges_[edge].state = done;
    const Status::iterator next = status_.erase(it);
    if (next != status_.begin() && next != status_.end()) check(std::prev(next));
}

// Whether the edge and the next one come to cross before either ends, and on which row their order changes.
void SubpathSweep::check(Status::iterator left) {
    const Status::iterator right = std::next(left);
    if (right == status_.end()) return;
    const FixedPoint a = left->top, b = left->bottom, c = right->top, d = right->bottom;
    const int64_t last = std::min(b.y, d.y);
    // Most neighbours stay well apart down to where one ends.
    if (a.x + static_cast<double>(last - a.y) * left->slope < c.x + static_cast<double>(last - c.y) * right->slope - 1)
        return;
    const int64_t dy_e = int64_t{b.y} - a.y, dx_e = int64_t{b.x} - a.x;
    const int64_t dy_f = int64_t{d.y} - c.y, dx_f = int64_t{d.x} - c.x;
    // x of each times both heights, less the other's: c + y s.
    const Wide k_e = Wide{a.x} * dy_e - Wide{a.y} * dx_e, k_f = Wide{c.x} * dy_f - Wide{c.y} * dx_f;
    const Wide constant = k_e * dy_f - k_f * dy_e, slope = Wide{dx_e} * dy_f - Wide{dx_f} * dy_e;
    if (constant + slope * last <= 0) return;
    // Edges already out of order, which no order of the line should hold, are set right at once.
    const Wide row = slope > 0 ? std::clamp<Wide>(ceil_div(-constant, slope), y_, last) : y_;
    crossings_.push({static_cast<int64_t>(row), left->edge, right->edge});
}

// Of the gaps about two edges that cross, those to either side stay as they were, and the one between lies in the
// subpath that the right edge enters, else in the one that the left edge leaves, else in what the gap on the left lay
// in, beyond the right edge's subpath.
void SubpathSweep::swap(Status::iterator left, Status::iterator right) {
    const uint32_t e = left->edge, f = right->edge;
    const uint32_t outside = left == status_.begin() ? nothing : right_of(std::prev(left)->edge);
    const uint32_t beyond = right_of(f);
    edges_[f].label = right->inside_right()          ? edges_[f].subpath
                      : !left->inside_right()        ? edges_[e].subpath
                      : outside == edges_[f].subpath ? parent_[edges_[f].subpath]
                                                     : outside;
    edges_[e].label = beyond;
    std::swap(left->edge, right->edge);
    std::swap(left->depth, right->depth);
    std::swap(left->top, right->top);
    std::swap(left->bottom, right->bottom);
    std::swap(left->slope, right->slope);
    where_[left->edge] = left;
    where_[right->edge] = right;
    --swaps_left_;
    if (left != status_.begin()) check(std::prev(left));
    check(right);
}

// Edges that touch as they cross. Where an end of the smaller subpath's edge comes that near the larger's, the other
// end shows on which side the smaller runs on: inside, it lies in the larger, poking out, though the two lay side by
// side; outside, it lies beside it, though it began just inside.
void SubpathSweep::touching(const Run& a, const Run& b) {
    const bool a_inner = rank_[a.subpath] > rank_[b.subpath];
    const Run& inner = a_inner ? a : b;
    const Run& outer = a_inner ? b : a;
    const uint32_t s = inner.subpath;
    const Wide from = cross(outer.from, outer.to, inner.from), to = cross(outer.from, outer.to, inner.to);
    const bool from_nearer = (from < 0 ? -from : from) < (to < 0 ? -to : to);
    if (near_edge(from_nearer ? inner.from : inner.to, outer.from, outer.to, on_edge_distance)) {
        const Wide far = from_nearer ? to : from;
        const bool inside = far != 0 && (far < 0) == left_down_[outer.subpath];
        if (inside && parent_[s] == parent_[outer.subpath]) parent_[s] = outer.subpath;
        if (!inside && parent_[s] == outer.subpath) {
            parent_[s] = parent_[outer.subpath];
            beyond_[s] = true;
        }
    }
    if (parent_[s] == outer.subpath && !touch(a, b, rounding_distance)) beyond_[s] = true;
}

// Subpaths that lie across one another: one that lay inside the other lies in what that one lies in. When the line
// can swap no more edges, the one that lay inside, or else the smaller, leaves it.
void SubpathSweep::lying_across(uint32_t a, uint32_t b, bool leave) {
    const uint32_t inner = parent_[b] == a ? b : parent_[a] == b ? a : nothing;
    if (inner != nothing) {
        parent_[inner] = parent_[inner == a ? b : a];
        beyond_[inner] = true;
    }
    if (leave) take_out(inner != nothing ? inner : rank_[a] > rank_[b] ? a : b);
}

// Nothing shows any more whether the subpath reaches beyond the one around it, nor what lies in it.
void SubpathSweep::take_out(uint32_t subpath) {
    taken_[subpath] = true;
    beyond_[subpath] = true;
    left_line_at_[subpath] = y_;
    for (size_t edge = first_edge_[subpath]; edge < first_edge_[subpath] + counts_[subpath]; ++edge) {
        if (edges_[edge].state % 4 == active) remove(static_cast<uint32_t>(edge));
    }
}

struct Nesting {
    std::vector<size_t> order;   // each subpath comes after all that lie around it
    std::vector<size_t> around;  // the index of the smallest subpath around each, or none
    std::vector<bool> boundary;  // the fill changes across it
    std::vector<bool> apart;     // no boundary, yet not wholly inside the subpath around it: a shape of its own
};

constexpr size_t none = SIZE_MAX;

// Which subpaths bound the fill: all by the even-odd rule. By the nonzero rule, those where the sum of the directions
// of the subpaths around a point goes from zero to something else or back.
std::vector<bool> find_boundaries(const std::vector<double>& areas, const Nesting& nesting, FillRule rule) {
    std::vector<bool> boundary(areas.size(), true);
    if (rule == FillRule::even_odd) return boundary;
    std::vector<int> winding(areas.size(), 0);  // just inside each
    for (const size_t i : nesting.order) {
        const size_t around = nesting.around[i];
        const int outside = around == none ? 0 : winding[around];
        winding[i] = outside + (areas[i] < 0 ? -1 : 1);
        boundary[i] = (outside == 0) != (winding[i] == 0);
    }
    return boundary;
}

// Only a larger subpath can hold a smaller one, so the subpaths go from the largest down, and each comes after all
// that lie around it. A subpath that is no boundary is left out, and so loses what of it lies beyond the one around
// it: where that is more than the rounding of a point, as where shapes of one direction lie across each other at a
// slant, it stays a shape of its own.
Nesting find_nesting(const std::vector<Outline>& subpaths, FillRule rule) {
    Nesting nesting;
    std::vector<double> areas;  // signed, by the direction of each subpath
    areas.reserve(subpaths.size());
    for (const Outline& subpath : subpaths) areas.push_back(contour_signed_area(subpath));
    std::vector<size_t>& order = nesting.order;
    order.resize(subpaths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return std::abs(areas[a]) > std::abs(areas[b]); });

    SubpathSweep sweep(subpaths, order);
    sweep.run();
    nesting.around.resize(subpaths.size());
    for (size_t i = 0; i < subpaths.size(); ++i) nesting.around[i] = sweep.parent(i);
    nesting.boundary = find_boundaries(areas, nesting, rule);
    nesting.apart.resize(subpaths.size());
    for (size_t i = 0; i < subpaths.size(); ++i) nesting.apart[i] = !nesting.boundary[i] && sweep.reaches_beyond(i);
    return nesting;
}

}  // namespace

OutlineList nest_subpaths(std::vector<Outline> subpaths, FillRule rule) {
    OutlineList outlines;
    // A subpath alone is a boundary by either rule, and an outline of its own.
    if (subpaths.size() <= 1) {
        for (Outline& subpath : subpaths) outlines.push_back(std::move(subpath));
        return outlines;
    }
    Nesting nesting = find_nesting(subpaths, rule);
    const std::vector<bool>& boundary = nesting.boundary;
    std::vector<size_t>& around = nesting.around;
    // Between boundaries the fill does not change, so each boundary is nested in the nearest boundary around it, and
    // is a hole when it lies inside an odd number of them.
    std::vector<bool> hole(subpaths.size(), false);
    for (const size_t i : nesting.order) {
        while (around[i] != none && !boundary[around[i]]) around[i] = around[around[i]];
        hole[i] = around[i] != none && !hole[around[i]];
    }

    std::vector<Outline*> trees(subpaths.size(), nullptr);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (!nesting.apart[i] && (!boundary[i] || (!hole[i] && around[i] != none))) continue;
        Outline& outline = outlines.emplace_back(std::move(subpaths[i]));
        outline.polarity = boundary[i] && hole[i];
        trees[i] = &outline;
    }
    // An island goes into the tree of the hole around it.
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (boundary[i] && !hole[i] && around[i] != none) trees[around[i]]->children.push_back(std::move(subpaths[i]));
    }
    return outlines;
}

}  // namespace velloro

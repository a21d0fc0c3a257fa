#include "engine/outlines/subpath_nesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory_resource>
#include <numeric>
#include <optional>
#include <set>

#include "engine/outlines/orientation.h"
#include "engine/outlines/subpath_inside.h"

namespace velloro {
namespace {

using Wide = __int128;

constexpr uint32_t nothing = UINT32_MAX;
// How many crossings the sweep follows, besides one for each edge, before it gives up on a fill.
constexpr size_t crossing_limit = 4'000'000;

// How many vertices ahead of the sweep their edges are fetched.
constexpr size_t prefetch_distance = 16;

// An edge as its subpath runs it.
struct Run {
    FixedPoint from, to;
    uint32_t subpath;
};

bool touch(const Run& a, const Run& b, int64_t distance) { return edges_touch(a.from, a.to, b.from, b.to, distance); }

// Twice the signed area of the subpath, exactly: a spike that runs out along a line and back, or a subpath whose
// vertices all lie on one line, has none.
Wide twice_area(const Outline& subpath) {
    Wide sum = 0;
    for (int i = 0; i < subpath.count(); ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        sum += Wide{a.x} * b.y - Wide{a.y} * b.x;
    }
    return sum;
}

Wide ceil_div(Wide n, Wide d) {
    const Wide q = n / d;
    return q + (n % d != 0 && (n > 0) == (d > 0));
}

// Events by row, the first on top: a heap of four children to a node, whose sifts go through fewer levels of memory
// than those of a binary heap.
template <class Event>
class RowQueue {
public:
    bool empty() const { return heap_.empty(); }
    const Event& top() const { return heap_.front(); }
    void push(const Event& event) {
        size_t i = heap_.size();
        heap_.push_back(event);
        while (i > 0) {
            const size_t parent = (i - 1) / 4;
            if (heap_[parent].row <= event.row) break;
            heap_[i] = heap_[parent];
            i = parent;
        }
        heap_[i] = event;
    }
    void pop() {
        const Event last = heap_.back();
        heap_.pop_back();
        const size_t n = heap_.size();
        if (n == 0) return;
        size_t i = 0;
        for (size_t first = 1; first < n; first = 4 * i + 1) {
            size_t least = first;
            for (size_t k = first + 1; k < std::min(first + 4, n); ++k) {
                if (heap_[k].row < heap_[least].row) least = k;
            }
            if (heap_[least].row >= last.row) break;
            heap_[i] = heap_[least];
            i = least;
        }
        heap_[i] = last;
    }

private:
    std::vector<Event> heap_;
};

// Which subpaths lie around the top of each, found by moving a line down the fill. The line meets the edges in an order
// across it, kept in `status_`, and changes it where two of them cross. Each gap between two edges lies inside the
// subpaths that have an odd number of edges to its left: the gap to the right of an edge keeps them as a `Region`, the
// gap on its left with the edge's own subpath added or taken away. Where subpaths touch or cross, at a crossing of two
// edges on the line, where a horizontal edge passes over one, or where a vertex of one lies on the other, the two are
// in contact: for those the tolerance of a point on an edge decides, pair by pair, and for all others which gaps hold
// the top of a subpath. Ties go as if each subpath shrank into its inside by a little more than the one before it, so
// that the gaps between edges along one line stay nested, as the subpaths do; where subpaths share a side they are in
// contact, and the tolerance decides which lies in which. The line holds each edge once and each crossing costs one
// search of it, so the sweep takes (E + C) log E for E edges and C crossings, and besides that, where subpaths cross,
// time in proportion to the toggles of the regions it works out; past a limit of crossings it gives up.
class SubpathSweep {
public:
    SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order);

    // False when the edges cross more often than the sweep follows.
    bool run();
    // The smallest subpath around each that lies inside it, by the rule, or none.
    std::vector<size_t> find_around(SubpathTests& tests);
    // Whether the subpaths touch or cross somewhere.
    bool in_contact(size_t a, size_t b) const;

private:
    enum State : uint8_t { waiting, active, done, interior_right = 4 };

    // The subpaths that hold a gap: a subpath with the chain of those around its top (`around_`), and those of a run of
    // `toggles_` by rank, each of which is in the gap where it is not in the chain, and not where it is.
    struct Region {
        uint32_t head = nothing;
        uint32_t first = 0, count = 0;
    };
    // The subpaths of a region from the smallest rank up.
    class Members;

    // An edge on the line, with what its order needs; edges that cross swap their slots.
    struct Slot {
        mutable uint32_t edge;
        // Along one line, edges with their subpath on the left come first, and the outermost subpath first on
        // either side: the top bit tells that the subpath lies to the right, the rest rank it.
        mutable uint32_t depth;
        mutable FixedPoint top, bottom;
        mutable double slope;  // across by down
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
    };
    // A subpath's run along a row: the edges that end or begin there, and the horizontal ones between them.
    struct Chain {
        uint32_t subpath;
        uint32_t first, last;          // the edges at its ends, as its subpath runs
        bool first_above, last_above;  // of the row
        bool plain;                    // one edge takes over from another at a vertex that nothing else comes through
        int64_t left, right;           // what of the row it covers
        uint32_t horizontals, end;     // its horizontal edges, in horizontals_
        bool operator<(const Chain& o) const { return left < o.left; }
    };
    // A horizontal edge of the row, from left to right.
    struct Horizontal {
        int64_t left, right;
        uint32_t edge;
    };
    struct Contact {
        uint32_t a, b;  // a < b
        bool hard;      // a crossing where the two do not touch
        bool operator<(const Contact& o) const { return std::tie(a, b, o.hard) < std::tie(o.a, o.b, hard); }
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
    int64_t rank(uint32_t subpath) const { return subpath == nothing ? -1 : int64_t{rank_[subpath]}; }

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

    void number_by_start(const std::vector<Outline>& subpaths, const std::vector<size_t>& order);
    void lay_out_edges(const std::vector<Outline>& subpaths);
    bool cross_at_row();
    void sweep_row(const std::vector<Vertex>& vertices, size_t begin, size_t end);
    void add_chain(const Vertex& v);
    Status::iterator relabel(Status::iterator it, int64_t right);
    Status::iterator first_at(Status::iterator from, int64_t x);
    void cross_chains(Status::iterator it);
    bool right_of(const Slot& end, bool above, const Slot& edge) const;
    void chain_contacts(const Chain& chain);
    void vertices_on_horizontals();

    Slot slot_of(uint32_t edge) const;
    Status::iterator insert(uint32_t edge);
    void take_over(uint32_t above, uint32_t below);
    void remove(uint32_t edge);
    void check(Status::iterator left);
    void swap(Status::iterator left, Status::iterator right);
    // What holds the gap to the left of the edge on the line.
    Region left_of(Status::iterator it) {
        if (it == status_.begin()) return {};
        const Status::iterator left = std::prev(it);
        freshen(left);
        return edges_[left->edge].right;
    }
    void freshen(Status::iterator it);

    Region toggle(Region region, uint32_t subpath);
    template <class Visit>
    void difference(Region a, Region b, Visit visit) const;
    void add_contact(uint32_t a, uint32_t b, bool hard);
    bool in_contact_internal(uint32_t a, uint32_t b) const;
    void compact_contacts();
    void compact_toggles();

    // The subpaths go by where they begin: the sweep's own numbers for them, and theirs in the fill.
    std::vector<uint32_t> id_, internal_;
    std::vector<uint32_t> rank_;
    std::vector<size_t> first_edge_;
    // What the sweep keeps of each edge, together, as it meets them in no order.
    struct Edge {
        FixedPoint from;  // where it begins: it ends where the next edge of its subpath begins
        uint32_t subpath;
        uint8_t state;
        bool stale;    // `right` is yet to be worked out anew, since the edge crossed another
        Region right;  // what holds the gap to its right on the line
    };
    std::vector<Edge> edges_;
    std::vector<int> counts_;  // of each subpath's edges
    std::vector<bool> flat_;   // of no area: never on the line
    std::vector<Status::iterator> where_;
    std::vector<uint32_t> around_;    // the last subpath of the region at its top that comes before it
    std::vector<Region> top_region_;  // what holds the gap just left of its top
    std::vector<bool> opened_;
    std::vector<bool> left_down_;  // the subpath runs clockwise on the screen: its inside lies to the right of the
                                   // edges that run down
    std::vector<uint32_t> toggles_;
    size_t live_toggles_ = 0;  // when they were last compacted
    std::vector<Contact> contacts_;
    std::vector<uint64_t> recent_contacts_;  // pairs, each with its hardness in bit 0
    int recent_bits_ = 4;
    size_t compacted_ = 0;               // contacts, when they were last sorted
    std::vector<Contact> partners_;      // contacts of each subpath, after the sweep, both ways round
    std::vector<size_t> first_partner_;  // of each subpath in partners_
    std::pmr::unsynchronized_pool_resource pool_;
    Status status_;
    RowQueue<Crossing> crossings_;
    size_t crossings_left_ = 0;
    int64_t y_ = 0;
    // The row's runs, and their horizontal edges.
    std::vector<Chain> chains_;
    std::vector<Horizontal> horizontals_;
    std::vector<uint32_t> active_;  // chains that the edges met so far reach
    size_t next_chain_ = 0;
    std::vector<std::pair<int64_t, int64_t>> spans_;
    std::vector<uint32_t> chain_order_;                 // by where they begin on the row
    std::vector<std::pair<int64_t, uint32_t>> points_;  // the row's vertices, of each subpath
    std::vector<Horizontal> row_horizontals_, reaching_;
    std::vector<int64_t> reaches_;
    std::vector<uint32_t> scratch_;
    bool gave_up_ = false;
    // Where the next edges down from a point go, of each side, while the row's vertices are placed.
    FixedPoint hint_point_;
    int64_t hint_row_ = -1;
    std::array<std::optional<Status::iterator>, 2> hints_;
    // The rightmost edge that went onto the line on the row, and which row that is.
    std::optional<int64_t> last_row_;
    Status::iterator rightmost_;
};

class SubpathSweep::Members {
public:
    Members(const SubpathSweep& sweep, Region region)
        : sweep_(sweep),
          chain_(region.head),
          toggle_(sweep.toggles_.data() + region.first),
          end_(sweep.toggles_.data() + region.first + region.count) {}

    uint32_t next() {
        for (;;) {
            const bool toggled = toggle_ != end_;
            if (chain_ == nothing && !toggled) return nothing;
            if (toggled && sweep_.rank(*toggle_) > sweep_.rank(chain_)) return *toggle_++;
            const uint32_t member = chain_;
            chain_ = sweep_.around_[chain_];
            if (!toggled || *toggle_ != member) return member;
            ++toggle_;
        }
    }
    // What is left of the two is the same.
    bool same_rest(const Members& o) const {
        return chain_ == o.chain_ &&
               ((toggle_ == end_ && o.toggle_ == o.end_) || (toggle_ == o.toggle_ && end_ == o.end_));
    }

private:
    const SubpathSweep& sweep_;
    uint32_t chain_;
    const uint32_t *toggle_, *end_;
};

SubpathSweep::SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order)
    : id_(subpaths.size()),
      internal_(subpaths.size()),
      rank_(subpaths.size()),
      first_edge_(subpaths.size()),
      flat_(subpaths.size(), false),
      around_(subpaths.size(), nothing),
      top_region_(subpaths.size()),
      opened_(subpaths.size(), false),
      left_down_(subpaths.size(), false),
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
    counts_.reserve(subpaths.size());
    for (size_t i = 0; i < id_.size(); ++i) {
        const Outline& subpath = subpaths[id_[i]];
        for (int k = 0; k < subpath.count(); ++k)
            edges_[first_edge_[i] + k] = {subpath.points[k], static_cast<uint32_t>(i), waiting, false, {}};
        counts_.push_back(subpath.count());
        const Wide area = twice_area(subpath);
        flat_[i] = area == 0;
        left_down_[i] = area < 0;
    }
    where_.resize(edges);
    crossings_left_ = crossing_limit + edges;
}

bool SubpathSweep::run() {
    std::vector<Vertex> vertices;
    vertices.reserve(edges_.size());
    for (size_t edge = 0; edge < edges_.size(); ++edge) {
        if (!flat_[edges_[edge].subpath])
            vertices.push_back({edges_[edge].from.y, edges_[edge].from.x, static_cast<uint32_t>(edge)});
    }
    std::sort(vertices.begin(), vertices.end());
    for (size_t i = 0; i < vertices.size() || !crossings_.empty();) {
        y_ = i == vertices.size() ? crossings_.top().row
             : crossings_.empty() ? vertices[i].y
                                  : std::min<int64_t>(vertices[i].y, crossings_.top().row);
        if (!cross_at_row()) return false;
        size_t end = i;
        while (end < vertices.size() && vertices[end].y == y_) ++end;
        sweep_row(vertices, i, end);
        if (gave_up_ || !cross_at_row()) return false;
        if (toggles_.size() > 2 * live_toggles_ + (size_t{1} << 22)) compact_toggles();
        i = end;
    }
    compact_contacts();
    return true;
}

// Edges that have come to cross by this row change places.
bool SubpathSweep::cross_at_row() {
    while (!crossings_.empty() && crossings_.top().row <= y_) {
        const Crossing c = crossings_.top();
        crossings_.pop();
        if (edges_[c.left].state % 4 != active || edges_[c.right].state % 4 != active) continue;
        const Status::iterator left = where_[c.left], right = std::next(left);
        if (right == status_.end() || right->edge != c.right || !before(*right, *left)) continue;
        if (crossings_left_-- == 0) return false;
        const Run a = run_of(c.left), b = run_of(c.right);
        if (a.subpath != b.subpath) add_contact(a.subpath, b.subpath, !touch(a, b, on_edge_distance));
        swap(left, right);
    }
    return true;
}

// The edges that end at the row leave the line, those that begin there join it, and the gaps between them and over the
// row's horizontal edges are worked out anew, from the left.
void SubpathSweep::sweep_row(const std::vector<Vertex>& vertices, size_t begin, size_t end) {
    chains_.clear();
    horizontals_.clear();
    for (size_t k = begin; k < end; ++k) {
        // The vertices come in no order of their edges: fetch those of the vertices ahead while these are met.
        if (k + prefetch_distance < vertices.size()) __builtin_prefetch(&edges_[vertices[k + prefetch_distance].edge]);
        const size_t chains = chains_.size();
        add_chain(vertices[k]);
        if (chains_.size() == chains) continue;
        Chain& chain = chains_.back();
        if (chain.horizontals != chain.end || chain.first_above == chain.last_above) continue;
        // Nothing else runs through the vertex: the edge below takes the place of the edge above. A subpath that
        // ends there has an edge beside this one; one that begins there works out the gaps about its own run.
        const Status::iterator above = where_[chain.first_above ? chain.first : chain.last];
        const Status::iterator next = std::next(above);
        chain.plain = (above == status_.begin() || compare_x(*std::prev(above), vertices[k].x) != 0) &&
                      (next == status_.end() || compare_x(*next, vertices[k].x) != 0);
    }
    // Nor may it lie on a horizontal edge of the row.
    spans_.clear();
    for (const Chain& chain : chains_) {
        if (chain.left < chain.right) spans_.push_back({chain.left, chain.right});
    }
    if (!spans_.empty()) {
        std::sort(spans_.begin(), spans_.end());
        int64_t reach = INT64_MIN;
        for (auto& span : spans_) span.second = reach = std::max(reach, span.second);  // the furthest right so far
        for (Chain& chain : chains_) {
            if (!chain.plain) continue;
            const auto after = std::upper_bound(spans_.begin(), spans_.end(), std::pair{chain.left, INT64_MAX});
            chain.plain = after == spans_.begin() || std::prev(after)->second < chain.left;
        }
    }
    // What the gaps beside the edges that end hold, before any of them leaves the line.
    for (Chain& chain : chains_) {
        if (chain.plain) continue;
        if (chain.first_above) freshen(where_[chain.first]);
        if (chain.last_above) freshen(where_[chain.last]);
    }
    for (const Chain& chain : chains_) {
        if (chain.plain) continue;
        if (chain.first_above) remove(chain.first);
        if (chain.last_above) remove(chain.last);
    }
    spans_.clear();
    chain_order_.clear();
    for (uint32_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c];
        if (chain.plain) {
            const auto [above, below] =
                chain.first_above ? std::pair{chain.first, chain.last} : std::pair{chain.last, chain.first};
            take_over(above, below);
            continue;
        }
        if (!chain.first_above) insert(chain.first);
        if (!chain.last_above) insert(chain.last);
        spans_.push_back({chain.left, chain.right});
        chain_order_.push_back(c);
    }
    // The vertices come across the row, so these are mostly in order already.
    if (!std::is_sorted(spans_.begin(), spans_.end())) std::sort(spans_.begin(), spans_.end());
    const auto by_left = [&](uint32_t a, uint32_t b) { return chains_[a].left < chains_[b].left; };
    if (!std::is_sorted(chain_order_.begin(), chain_order_.end(), by_left))
        std::sort(chain_order_.begin(), chain_order_.end(), by_left);
    next_chain_ = 0;
    Status::iterator after;  // where the last span ended
    for (size_t i = 0, j = 0; i < spans_.size(); i = j) {
        int64_t right = spans_[i].second;
        for (j = i + 1; j < spans_.size() && spans_[j].first <= right; ++j) right = std::max(right, spans_[j].second);
        const int64_t left = spans_[i].first;
        after = i == 0 ? status_.lower_bound(Probe{left}) : first_at(after, left);
        after = relabel(after, right);
    }
    for (const Chain& chain : chains_) {
        if (!chain.plain) chain_contacts(chain);
    }
    if (!horizontals_.empty()) vertices_on_horizontals();
}

// A vertex of one subpath within a horizontal edge of another is a contact of the two, wherever the edges go.
void SubpathSweep::vertices_on_horizontals() {
    // The horizontal edges by where they begin, each with the furthest right that one of them up to it reaches.
    std::vector<Horizontal>& by_left = row_horizontals_;
    by_left = horizontals_;
    const auto leftmost = [](const Horizontal& a, const Horizontal& b) { return a.left < b.left; };
    if (!std::is_sorted(by_left.begin(), by_left.end(), leftmost)) std::sort(by_left.begin(), by_left.end(), leftmost);
    reaches_.resize(by_left.size());
    int64_t reach = INT64_MIN;
    for (size_t h = 0; h < by_left.size(); ++h) reaches_[h] = reach = std::max(reach, by_left[h].right);
    const auto within_one = [&](int64_t x) {
        const auto after =
            std::partition_point(by_left.begin(), by_left.end(), [&](const Horizontal& h) { return h.left < x; });
        return after != by_left.begin() && reaches_[static_cast<size_t>(after - by_left.begin()) - 1] > x;
    };
    points_.clear();
    for (const Chain& chain : chains_) {
        if (chain.plain) continue;
        const int64_t first =
            chain.horizontals == chain.end ? chain.left : run_of(horizontals_[chain.horizontals].edge).from.x;
        if (within_one(first)) points_.push_back({first, chain.subpath});
        for (uint32_t h = chain.horizontals; h < chain.end; ++h) {
            const int64_t x = run_of(horizontals_[h].edge).to.x;
            if (within_one(x)) points_.push_back({x, chain.subpath});
        }
    }
    std::sort(points_.begin(), points_.end());
    size_t next = 0;
    std::vector<Horizontal>& reaching = reaching_;
    reaching.clear();
    for (const auto& [x, subpath] : points_) {
        for (; next < by_left.size() && by_left[next].left < x; ++next) reaching.push_back(by_left[next]);
        size_t kept = 0;
        for (const Horizontal& h : reaching) {
            if (h.right <= x) continue;
            reaching[kept++] = h;
            const uint32_t other = edges_[h.edge].subpath;
            if (other != subpath) add_contact(subpath, other, false);
        }
        reaching.resize(kept);
    }
}

// Works out what the gaps hold to the right of the edges that crossed others, from the nearest on the left that
// has not.
void SubpathSweep::freshen(Status::iterator it) {
    if (!edges_[it->edge].stale) return;
    Status::iterator first = it;
    while (first != status_.begin() && edges_[std::prev(first)->edge].stale) --first;
    Region region = first == status_.begin() ? Region{} : edges_[std::prev(first)->edge].right;
    for (;; ++first) {
        Edge& edge = edges_[first->edge];
        region = toggle(region, edge.subpath);
        edge.right = region;
        edge.stale = false;
        if (first == it) return;
    }
}

// A run begins at a vertex that an edge reaches from another row.
void SubpathSweep::add_chain(const Vertex& v) {
    const uint32_t first = edge_before(v.edge);
    const Run in = run_of(first);
    if (in.from.y == in.to.y) return;
    Chain chain{in.subpath, first, v.edge, in.from.y < v.y, false, false, v.x, v.x};
    chain.horizontals = static_cast<uint32_t>(horizontals_.size());
    uint32_t edge = v.edge;
    for (Run r = run_of(edge); r.from.y == r.to.y; r = run_of(edge)) {
        chain.left = std::min<int64_t>(chain.left, r.to.x);
        chain.right = std::max<int64_t>(chain.right, r.to.x);
        if (r.from.x != r.to.x) horizontals_.push_back({std::min(r.from.x, r.to.x), std::max(r.from.x, r.to.x), edge});
        edge = edge_after(edge);
    }
    chain.last = edge;
    chain.last_above = run_of(edge).to.y < v.y;
    chain.end = static_cast<uint32_t>(horizontals_.size());
    chains_.push_back(chain);
}

// Each gap from the edge at the left of a span of the row to its right lies in what the gap before it lies in, with the
// subpath of the edge between them added or taken away. A subpath whose first edge this meets begins in the gap before
// it, inside the last subpath there that comes before it. An edge that runs on through the row crosses each horizontal
// edge above or below it. Returns the first edge beyond the span.
SubpathSweep::Status::iterator SubpathSweep::relabel(Status::iterator it, int64_t right) {
    Region region = left_of(it);
    active_.clear();
    for (; it != status_.end() && compare_x(*it, right) <= 0; ++it) {
        Edge& edge = edges_[it->edge];
        if (!opened_[edge.subpath]) {
            opened_[edge.subpath] = true;
            top_region_[edge.subpath] = region;
            Members members(*this, region);
            uint32_t around = members.next();
            while (around != nothing && rank_[around] > rank_[edge.subpath]) around = members.next();
            around_[edge.subpath] = around;
        }
        region = toggle(region, edge.subpath);
        edge.right = region;
        edge.stale = false;
        if (it->top.y < y_) cross_chains(it);
    }
    return it;
}

// The first edge on the line at x or right of it, from one left of it: a few steps, as where the row's vertices come
// close together across it, or else a search.
SubpathSweep::Status::iterator SubpathSweep::first_at(Status::iterator from, int64_t x) {
    for (int step = 0; step < 4; ++step, ++from) {
        if (from == status_.end() || compare_x(*from, x) >= 0) return from;
    }
    return status_.lower_bound(Probe{x});
}

// The edge lies right of the end of a run: of its row, and where both come through one point, above or below it.
bool SubpathSweep::right_of(const Slot& end, bool above, const Slot& edge) const {
    const FixedPoint v = end.top.y == y_ ? end.top : end.bottom;
    const int side = compare_x(edge, v.x);
    if (side != 0) return side > 0;
    if (!above) return before(end, edge);
    const int64_t dy_e = int64_t{end.bottom.y} - end.top.y, dx_e = int64_t{end.bottom.x} - end.top.x;
    const int64_t dy_f = int64_t{edge.bottom.y} - edge.top.y, dx_f = int64_t{edge.bottom.x} - edge.top.x;
    const Wide slope_e = Wide{dx_e} * dy_f, slope_f = Wide{dx_f} * dy_e;
    if (slope_e != slope_f) return slope_e > slope_f;
    return end.depth != edge.depth ? end.depth < edge.depth : end.edge < edge.edge;
}

// An edge that runs on through the row meets each run that comes to lie on its other side: across a horizontal edge
// of the run, a crossing like any other, or through one of its vertices.
void SubpathSweep::cross_chains(Status::iterator it) {
    while (next_chain_ < chain_order_.size() && compare_x(*it, chains_[chain_order_[next_chain_]].left) >= 0)
        active_.push_back(chain_order_[next_chain_++]);
    const Run r = run_of(it->edge);
    size_t kept = 0;
    for (const uint32_t c : active_) {
        const Chain& chain = chains_[c];
        if (compare_x(*it, chain.right) > 0) continue;
        active_[kept++] = c;
        if (chain.subpath == r.subpath) continue;
        bool crossed = false, hard = false;
        for (uint32_t h = chain.horizontals; h < chain.end; ++h) {
            const Horizontal& across = horizontals_[h];
            if (compare_x(*it, across.left) <= 0 || compare_x(*it, across.right) >= 0) continue;
            crossed = true;
            hard |= !touch(run_of(across.edge), r, on_edge_distance);
        }
        const Slot first_end = slot_of(chain.first), last_end = slot_of(chain.last);
        const bool first = right_of(first_end, chain.first_above, *it);
        const bool last = right_of(last_end, chain.last_above, *it);
        if (chain.first_above != chain.last_above) {
            crossed |= first != last;
        } else {
            const bool first_left =
                chain.first_above ? right_of(first_end, true, last_end) : before(first_end, last_end);
            crossed |= first_left ? first && !last : last && !first;
        }
        if (!crossed) continue;
        if (crossings_left_ == 0) {
            gave_up_ = true;
            return;
        }
        --crossings_left_;
        add_contact(chain.subpath, r.subpath, hard);
    }
    active_.resize(kept);
}

// Where a subpath's run along the row comes between edges of others, the two are in contact.
void SubpathSweep::chain_contacts(const Chain& chain) {
    difference(edges_[chain.first].right, edges_[chain.last].right, [&](uint32_t other) {
        if (other != chain.subpath) add_contact(chain.subpath, other, false);
    });
}

// What the line keeps of an edge, whether it is there or not.
SubpathSweep::Slot SubpathSweep::slot_of(uint32_t edge) const {
    const Run r = run_of(edge);
    const bool inside_right = (r.to.y > r.from.y) == left_down_[r.subpath];
    const uint32_t rank = rank_[r.subpath];
    const auto [top, bottom] = ends(edge);
    return {edge, inside_right ? 0x80000000 | rank : 0x7FFFFFFF - rank, top, bottom,
            (static_cast<double>(bottom.x) - top.x) / (static_cast<double>(bottom.y) - top.y)};
}

SubpathSweep::Status::iterator SubpathSweep::insert(uint32_t edge) {
    const Slot slot = slot_of(edge);
    const bool inside_right = slot.depth >> 31;
    edges_[edge].state = active | (inside_right ? interior_right : 0);
    edges_[edge].stale = false;
    const FixedPoint top = slot.top;
    // Of many edges down from one point, as where a side runs up and down one line, each usually goes just before
    // the edge that followed the last of its side.
    if (top != hint_point_ || y_ != hint_row_) {
        hint_point_ = top;
        hint_row_ = y_;
        hints_ = {std::nullopt, std::nullopt};
    }
    std::optional<Status::iterator>& hint = hints_[inside_right];
    // Else the row's vertices come across it, so an edge usually goes just before or after the rightmost one in so
    // far. Where it does not, the set looks for its place.
    const bool on_row = last_row_ == y_;
    const Status::iterator it = hint     ? status_.insert(*hint, slot)
                                : on_row ? status_.insert(rightmost_, slot)
                                         : status_.insert(slot).first;
    if (!hint || (*hint != status_.end() && !before(slot, **hint))) hint = std::next(it);
    const bool after_rightmost = on_row && it != status_.begin() && std::prev(it) == rightmost_;
    if (!on_row || after_rightmost || (!hint && std::next(it) != rightmost_ && before(*rightmost_, slot)))
        rightmost_ = it;
    last_row_ = y_;
    where_[edge] = it;
    if (it != status_.begin()) check(std::prev(it));
    check(it);
    return it;
}

// The edge below a vertex that nothing else comes through takes the place of the edge above it on the line, and what
// holds the gap to its right, since the edges beside it lie to either side of the vertex.
void SubpathSweep::take_over(uint32_t above, uint32_t below) {
    const Status::iterator it = where_[above];
    const Slot slot = slot_of(below);
    it->edge = below;
    it->depth = slot.depth;
    it->top = slot.top;
    it->bottom = slot.bottom;
    it->slope = slot.slope;
    edges_[above].state = done;
    edges_[below].state = active | (slot.depth >> 31 ? interior_right : 0);
    edges_[below].right = edges_[above].right;
    edges_[below].stale = edges_[above].stale;
    where_[below] = it;
    if (it != status_.begin()) check(std::prev(it));
    check(it);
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

// Two edges that cross change places. The gap to the right of both stays as it was; the one between them lies in what
// the gap on the left lies in, with the subpath of the edge that now comes first added or taken away, which is worked
// out when it is wanted.
void SubpathSweep::swap(Status::iterator left, Status::iterator right) {
    const uint32_t e = left->edge, f = right->edge;
    const Region beyond = edges_[f].right;
    std::swap(left->edge, right->edge);
    std::swap(left->depth, right->depth);
    std::swap(left->top, right->top);
    std::swap(left->bottom, right->bottom);
    std::swap(left->slope, right->slope);
    where_[left->edge] = left;
    where_[right->edge] = right;
    edges_[e].right = beyond;
    edges_[e].stale = edges_[f].stale;
    edges_[f].stale = true;
    if (left != status_.begin()) check(std::prev(left));
    check(right);
}

// The region with the subpath added or taken away. Its subpaths are those of the chain from its head, less or with its
// toggles, so the head may be any subpath. A subpath nested in the head becomes the head, and the head of a region with
// no toggles moves out along its chain. Otherwise the head becomes the smallest subpath of the new region, the subpath
// or the smallest left, and the toggles change by the chains between the old head and the new, so that what is nested
// in it later moves the head alone. Where those chains do not meet within as many steps as the region has toggles, the
// head moves along its own chain or stays, and the subpath leaves the toggles or joins them. Each toggle therefore
// takes time in proportion to the region's toggles, however deep the chains.
SubpathSweep::Region SubpathSweep::toggle(Region region, uint32_t subpath) {
    const uint32_t head = region.head;
    if (around_[subpath] == head) return {subpath, region.first, region.count};
    if (subpath == head && region.count == 0) return {around_[head], 0, 0};
    scratch_.clear();
    uint32_t new_head = head;
    if (subpath == head || rank(subpath) > rank(head)) {
        // The chains from the old head and the new down to where they meet, which come by rank.
        uint32_t from = head, to = around_[subpath], target = subpath;
        if (subpath == head) {
            from = around_[head];
            to = target = Members(*this, {from, region.first, region.count}).next();
        }
        const size_t most = size_t{region.count} + 2;
        while (from != to && scratch_.size() <= most) {
            if (rank(from) > rank(to)) {
                scratch_.push_back(from);
                from = around_[from];
            } else {
                scratch_.push_back(to);
                to = around_[to];
            }
        }
        if (from != to) {
            if (subpath == head) return {around_[head], region.first, region.count};
            scratch_.clear();
        } else {
            new_head = target;
        }
    }
    if (new_head == head)
        scratch_.push_back(subpath);
    else if (scratch_.empty())
        return {new_head, region.first, region.count};
    const size_t path = scratch_.size();
    const uint32_t first = static_cast<uint32_t>(toggles_.size());
    const auto rank_first = [&](uint32_t a, uint32_t b) { return rank_[a] > rank_[b]; };
    // Room first, so that the old toggles stay where they are while the new ones are written after them.
    if (const size_t wanted = first + region.count + path; wanted > toggles_.capacity())
        toggles_.reserve(std::max(wanted, 2 * toggles_.capacity()));
    const auto old = toggles_.begin() + region.first;
    std::set_symmetric_difference(old, old + region.count, scratch_.begin(), scratch_.end(),
                                  std::back_inserter(toggles_), rank_first);
    return {new_head, first, static_cast<uint32_t>(toggles_.size() - first)};
}

// Calls visit for each subpath in one region and not in the other.
template <class Visit>
void SubpathSweep::difference(Region a, Region b, Visit visit) const {
    Members in_a(*this, a), in_b(*this, b);
    uint32_t x = in_a.next(), y = in_b.next();
    while (x != nothing || y != nothing) {
        if (x == y) {
            if (in_a.same_rest(in_b)) return;
            x = in_a.next();
            y = in_b.next();
        } else if (rank(x) > rank(y)) {
            visit(x);
            x = in_a.next();
        } else {
            visit(y);
            y = in_b.next();
        }
    }
}

void SubpathSweep::add_contact(uint32_t a, uint32_t b, bool hard) {
    // Two subpaths that cross often do so again soon: a pair met lately is not listed twice.
    const uint64_t key = uint64_t{std::min(a, b)} << 32 | std::max(a, b);
    if (recent_contacts_.empty()) {
        while (recent_bits_ < 16 && size_t{1} << recent_bits_ < 4 * id_.size()) ++recent_bits_;
        recent_contacts_.resize(size_t{1} << recent_bits_);
    }
    uint64_t& recent = recent_contacts_[(key * 0x9E3779B97F4A7C15) >> (64 - recent_bits_)];
    if (recent == (key << 1 | 1) || (recent == key << 1 && !hard)) return;
    recent = key << 1 | hard;
    contacts_.push_back({std::min(a, b), std::max(a, b), hard});
    if (contacts_.size() >= 2 * compacted_ + 4096) compact_contacts();
}

// Keeps only the toggles of the regions that are still wanted: those of the edges on the line and of the subpaths'
// tops, so that memory stays in proportion to what the line holds.
void SubpathSweep::compact_toggles() {
    std::vector<Region*> live;
    for (const Slot& slot : status_) live.push_back(&edges_[slot.edge].right);
    for (Region& region : top_region_) live.push_back(&region);
    std::erase_if(live, [](const Region* r) { return r->count == 0; });
    std::sort(live.begin(), live.end(), [](const Region* a, const Region* b) { return a->first < b->first; });
    // Each run moves down to where the kept ones end, within the same buffer, which keeps its size for those to come.
    uint32_t last_first = UINT32_MAX, moved_to = 0, kept = 0;
    for (Region* region : live) {
        if (region->first != last_first) {
            last_first = region->first;
            moved_to = kept;
            const auto from = toggles_.begin() + region->first;
            std::copy(from, from + region->count, toggles_.begin() + kept);
            kept += region->count;
        }
        region->first = moved_to;
    }
    toggles_.resize(kept);
    live_toggles_ = kept;
}

// Each pair once, hard where any of its crossings is.
void SubpathSweep::compact_contacts() {
    std::sort(contacts_.begin(), contacts_.end());
    contacts_.erase(std::unique(contacts_.begin(), contacts_.end(),
                                [](const Contact& p, const Contact& q) { return p.a == q.a && p.b == q.b; }),
                    contacts_.end());
    compacted_ = contacts_.size();
}

bool SubpathSweep::in_contact_internal(uint32_t a, uint32_t b) const {
    const auto first = partners_.begin() + static_cast<std::ptrdiff_t>(first_partner_[a]);
    const auto last = partners_.begin() + static_cast<std::ptrdiff_t>(first_partner_[a + 1]);
    return std::binary_search(first, last, Contact{a, b, false},
                              [](const Contact& p, const Contact& q) { return p.b < q.b; });
}

bool SubpathSweep::in_contact(size_t a, size_t b) const { return in_contact_internal(internal_[a], internal_[b]); }

// A subpath lies inside each of those around its top that it is in no contact with, so the last of them that comes
// before it is the one around it, unless it lies inside one that it touches, by the rule, which comes later still.
std::vector<size_t> SubpathSweep::find_around(SubpathTests& tests) {
    // The contacts come sorted, so each subpath's partners do too: first those before it, then those after it.
    first_partner_.assign(id_.size() + 1, 0);
    for (const Contact& c : contacts_) ++first_partner_[c.a + 1], ++first_partner_[c.b + 1];
    std::partial_sum(first_partner_.begin(), first_partner_.end(), first_partner_.begin());
    partners_.resize(2 * contacts_.size());
    std::vector<size_t> filled(first_partner_.begin(), first_partner_.end() - 1);
    for (const Contact& c : contacts_) partners_[filled[c.b]++] = {c.b, c.a, c.hard};
    for (const Contact& c : contacts_) partners_[filled[c.a]++] = c;

    std::vector<size_t> around(id_.size(), SIZE_MAX);
    for (uint32_t s = 0; s < id_.size(); ++s) {
        if (flat_[s]) continue;
        uint32_t best = nothing;
        Members members(*this, top_region_[s]);
        for (uint32_t m = members.next(); m != nothing; m = members.next()) {
            if (rank_[m] < rank_[s] && !in_contact_internal(s, m)) {
                best = m;
                break;
            }
        }
        // Of those it touches, the last it lies inside, if that comes later.
        scratch_.clear();
        for (size_t k = first_partner_[s]; k < first_partner_[s + 1]; ++k) {
            const Contact& c = partners_[k];
            if (!c.hard && rank_[c.b] < rank_[s] && rank(c.b) > rank(best)) scratch_.push_back(c.b);
        }
        std::sort(scratch_.begin(), scratch_.end(), [&](uint32_t a, uint32_t b) { return rank_[a] > rank_[b]; });
        for (const uint32_t other : scratch_) {
            if (tests.lies_inside(id_[s], id_[other], on_edge_distance)) {
                best = other;
                break;
            }
        }
        if (best != nothing) around[id_[s]] = id_[best];
    }
    return around;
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

// How much the nesting by pairs may take, for each edge of the fill, where the way is left to the nesting: the work of
// meeting as many edges in tests takes less time than the sweep takes for an edge on the line.
constexpr size_t pair_work = 128;

// The subpath around each, by testing it against those before it in size, from the nearest, one at a time: the first
// it lies inside, by the rule. Each candidate counts one, with the edges that its test may meet, until the budget runs
// out. Where subpaths nest deep, or lie on one another, that stops at the first candidate, or soon after; where many
// subpaths lie in none, it runs out.
std::optional<std::vector<size_t>> around_by_rank(const std::vector<Outline>& subpaths,
                                                  const std::vector<size_t>& order, const std::vector<bool>& flat,
                                                  SubpathTests& tests, size_t budget) {
    // The bounds by rank, widened and saturated, each side in a row of its own, so that the search for those that may
    // hold a subpath runs through a block at a time: those of a subpath of no area hold nothing.
    const size_t n = order.size();
    std::vector<int32_t> tops(n), lefts(n), bottoms(n), rights(n);
    const auto widened = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (size_t r = 0; r < n; ++r) {
        const LongRect& b = subpaths[order[r]].bounds;
        const bool none_held = flat[order[r]];
        tops[r] = none_held ? INT32_MAX : widened(int64_t{b.top} - on_edge_distance);
        lefts[r] = none_held ? INT32_MAX : widened(int64_t{b.left} - on_edge_distance);
        bottoms[r] = none_held ? INT32_MIN : widened(int64_t{b.bottom} + on_edge_distance);
        rights[r] = none_held ? INT32_MIN : widened(int64_t{b.right} + on_edge_distance);
    }
    constexpr size_t block = 32;
    std::vector<size_t> around(subpaths.size(), none);
    for (size_t r = 1; r < n; ++r) {
        const size_t s = order[r];
        if (flat[s]) continue;
        const LongRect& b = subpaths[s].bounds;
        for (size_t q = r; q > 0 && around[s] == none;) {
            const size_t from = q > block ? q - block : 0;
            // As numbers, so that the count over the block needs no branch.
            const auto holds = [&](size_t k) {
                return uint32_t{tops[k] <= b.top} & uint32_t{lefts[k] <= b.left} & uint32_t{b.bottom <= bottoms[k]} &
                       uint32_t{b.right <= rights[k]};
            };
            uint32_t holding = 0;
            for (size_t k = from; k < q; ++k) holding += holds(k);
            // The nearest first; a candidate costs one for each in the block above it, down to the one that holds.
            size_t read_to = from;
            for (size_t k = q; holding > 0 && k-- > from && around[s] == none;) {
                if (!holds(k)) continue;
                --holding;
                const size_t work = tests.work(s, order[k], on_edge_distance);
                if (work > budget) return std::nullopt;
                budget -= work;
                if (tests.lies_inside(s, order[k], on_edge_distance)) around[s] = order[k], read_to = k;
            }
            if (q - read_to > budget) return std::nullopt;
            budget -= q - read_to;
            q = from;
        }
    }
    return around;
}

// The subpath around each, by testing it against those before it in size whose bounds may hold it, from the nearest:
// the first it lies inside, by the rule. Those are found in a grid of about as many cells as subpaths, each listing
// the subpaths whose bounds, widened by the on-edge distance, reach it: whatever holds a subpath lists the cell of its
// top left corner. Where the subpaths are small beside the fill, as where a few make it or many small ones are
// scattered over it, that takes far less than the sweep: none where it would come to more than the budget. Listing a
// subpath in a cell counts sixteen, so that the lists take no more memory than the sweep would, and each candidate
// one, with the edges that its test may meet; all of that is counted before any test. Where the bounds are too large
// for the grid, testing by rank alone takes over, with a budget of its own. The test of whether a subpath that is no
// boundary lies wholly inside the one around it meets no more edges than that one did.
std::optional<std::vector<size_t>> around_by_grid(const std::vector<Outline>& subpaths,
                                                  const std::vector<size_t>& order, const std::vector<bool>& flat,
                                                  SubpathTests& tests, size_t budget, size_t rank_budget) {
    const size_t n = subpaths.size();
    int64_t top = INT64_MAX, left = INT64_MAX, bottom = INT64_MIN, right = INT64_MIN;
    for (size_t i = 0; i < n; ++i) {
        if (flat[i]) continue;
        const LongRect& b = subpaths[i].bounds;
        top = std::min<int64_t>(top, b.top), left = std::min<int64_t>(left, b.left);
        bottom = std::max<int64_t>(bottom, b.bottom), right = std::max<int64_t>(right, b.right);
    }
    std::vector<size_t> around(n, none);
    if (top > bottom) return around;
    // As square cells as the fill's bounds allow.
    const double width = static_cast<double>(right - left) + 1, height = static_cast<double>(bottom - top) + 1;
    const auto columns = static_cast<int64_t>(
        std::clamp(std::round(std::sqrt(static_cast<double>(n) * width / height)), 1.0, static_cast<double>(n)));
    const int64_t rows = std::max<int64_t>(1, static_cast<int64_t>(n) / columns);
    const int64_t cell_width = (right - left) / columns + 1, cell_height = (bottom - top) / rows + 1;
    struct Reach {
        int64_t first_column, last_column, first_row, last_row;
    };
    const auto reach = [&](const LongRect& b) {
        const auto column = [&](int64_t x) { return std::clamp<int64_t>((x - left) / cell_width, 0, columns - 1); };
        const auto row = [&](int64_t y) { return std::clamp<int64_t>((y - top) / cell_height, 0, rows - 1); };
        return Reach{column(b.left - on_edge_distance), column(b.right + on_edge_distance),
                     row(b.top - on_edge_distance), row(b.bottom + on_edge_distance)};
    };
    size_t listings = 0;
    for (size_t i = 0; i < n; ++i) {
        if (flat[i]) continue;
        const Reach r = reach(subpaths[i].bounds);
        listings +=
            static_cast<size_t>(r.last_column - r.first_column + 1) * static_cast<size_t>(r.last_row - r.first_row + 1);
        if (listings > budget / 16) return around_by_rank(subpaths, order, flat, tests, rank_budget);
    }
    budget -= 16 * listings;
    // Each cell lists the subpaths that reach it by rank, from the largest.
    std::vector<size_t> starts(static_cast<size_t>(columns * rows) + 1, 0);
    const auto each_cell = [&](size_t i, auto visit) {
        const Reach r = reach(subpaths[i].bounds);
        for (int64_t y = r.first_row; y <= r.last_row; ++y) {
            for (int64_t x = r.first_column; x <= r.last_column; ++x) visit(static_cast<size_t>(y * columns + x));
        }
    };
    for (size_t i = 0; i < n; ++i) {
        if (!flat[i]) each_cell(i, [&](size_t cell) { ++starts[cell + 1]; });
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<uint32_t> listed(listings);
    std::vector<size_t> filled(starts.begin(), starts.end() - 1);
    for (size_t r = 0; r < n; ++r) {
        if (!flat[order[r]])
            each_cell(order[r], [&](size_t cell) { listed[filled[cell]++] = static_cast<uint32_t>(r); });
    }
    // What the tests would meet, first, so that where that is too much, little more than the grid is lost.
    const auto each_candidate = [&](size_t r, auto visit) {
        const LongRect& b = subpaths[order[r]].bounds;
        const auto cell = static_cast<size_t>(std::clamp<int64_t>((b.top - top) / cell_height, 0, rows - 1) * columns +
                                              std::clamp<int64_t>((b.left - left) / cell_width, 0, columns - 1));
        const auto first = listed.begin() + static_cast<std::ptrdiff_t>(starts[cell]);
        auto candidate = std::lower_bound(first, listed.begin() + static_cast<std::ptrdiff_t>(starts[cell + 1]),
                                          static_cast<uint32_t>(r));
        while (candidate != first && !visit(order[*--candidate])) {
        }
    };
    std::vector<bool> held(n, false);  // by rank: some candidate's bounds hold its bounds
    for (size_t r = 1; r < n; ++r) {
        const size_t s = order[r];
        if (flat[s]) continue;
        bool over = false;
        each_candidate(r, [&](size_t other) {
            const size_t work = tests.work(s, other, on_edge_distance);
            held[r] = held[r] || work > 0;
            over = work + 1 > budget;
            budget -= over ? 0 : work + 1;
            return over;
        });
        if (over) return std::nullopt;
    }
    for (size_t r = 1; r < n; ++r) {
        const size_t s = order[r];
        if (!held[r]) continue;
        each_candidate(r, [&](size_t other) {
            if (!tests.lies_inside(s, other, on_edge_distance)) return false;
            around[s] = other;
            return true;
        });
    }
    return around;
}

// Only a larger subpath can hold a smaller one, so the subpaths go from the largest down, and each comes after all
// that lie around it. A subpath that is no boundary is left out, and so loses what of it lies beyond the one around
// it: where that is more than the rounding of a point, as where shapes of one direction lie across each other at a
// slant, it stays a shape of its own.
Nesting find_nesting(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way) {
    Nesting nesting;
    std::vector<double> areas;  // signed, by the direction of each subpath
    areas.reserve(subpaths.size());
    for (const Outline& subpath : subpaths) areas.push_back(contour_signed_area(subpath));
    std::vector<size_t>& order = nesting.order;
    order.resize(subpaths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return std::abs(areas[a]) > std::abs(areas[b]); });

    SubpathTests tests(subpaths);
    std::optional<std::vector<size_t>> by_pairs;
    if (way != NestingWay::sweep) {
        std::vector<bool> flat(subpaths.size());
        size_t edges = 0;
        for (size_t i = 0; i < subpaths.size(); ++i) {
            flat[i] = twice_area(subpaths[i]) == 0;
            edges += static_cast<size_t>(subpaths[i].count());
        }
        // Testing by rank alone, where the grid cannot list the bounds, gets an eighth as much.
        const size_t budget = pair_work * edges;
        by_pairs = way == NestingWay::grid    ? around_by_grid(subpaths, order, flat, tests, SIZE_MAX, 0)
                   : way == NestingWay::ranks ? around_by_rank(subpaths, order, flat, tests, SIZE_MAX)
                                              : around_by_grid(subpaths, order, flat, tests, budget, budget / 8);
    }
    std::optional<SubpathSweep> sweep;
    if (by_pairs) {
        nesting.around = std::move(*by_pairs);
    } else {
        sweep.emplace(subpaths, order);
        // Past the crossings that the sweep follows, each subpath stays a shape of its own, as without nesting.
        nesting.around = sweep->run() ? sweep->find_around(tests) : std::vector<size_t>(subpaths.size(), none);
    }
    nesting.boundary = find_boundaries(areas, nesting, rule);
    nesting.apart.assign(subpaths.size(), false);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        const size_t around = nesting.around[i];
        if (!nesting.boundary[i])
            nesting.apart[i] =
                (!sweep || sweep->in_contact(i, around)) && !tests.lies_inside(i, around, rounding_distance);
    }
    return nesting;
}

}  // namespace

bool point_near_edge(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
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

std::optional<FixedPoint> point_within(const Outline& subpath) {
    // The widest span across a row: first the middle one, else one halfway between two rows of vertices, from the top.
    const auto widest_at = [&](int64_t y) -> std::optional<FixedPoint> {
        std::vector<double> crossings;
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            if ((a.y < y) == (b.y < y)) continue;
            crossings.push_back(a.x + (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                          (static_cast<double>(b.y) - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        double left = 0, right = 0;
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i + 1] - crossings[i] > right - left)
                std::tie(left, right) = std::tie(crossings[i], crossings[i + 1]);
        }
        if (right - left <= 1) return std::nullopt;
        return FixedPoint{static_cast<Fixed>(std::lround((left + right) / 2)), static_cast<Fixed>(y)};
    };
    const int64_t middle = (int64_t{subpath.bounds.top} + subpath.bounds.bottom + 1) / 2;
    if (std::optional<FixedPoint> found = widest_at(middle)) return found;
    std::vector<int32_t> rows;
    for (const FixedPoint p : subpath.points) rows.push_back(p.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i + 1] - int64_t{rows[i]} < 2) continue;
        if (std::optional<FixedPoint> found = widest_at((int64_t{rows[i]} + rows[i + 1]) / 2)) return found;
    }
    return std::nullopt;
}

namespace {

// Each subpath's place, and the nearest boundary around it, whose tree it goes into.
struct Placing {
    std::vector<SubpathPlace> places;
    std::vector<size_t> tree;
};

Placing find_places(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way = NestingWay::cheaper) {
    Placing placing{std::vector<SubpathPlace>(subpaths.size()), std::vector<size_t>(subpaths.size(), none)};
    if (subpaths.size() <= 1) return placing;
    const Nesting nesting = find_nesting(subpaths, rule, way);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        placing.places[i].around = nesting.around[i];
        placing.places[i].boundary = nesting.boundary[i];
        placing.places[i].apart = nesting.apart[i];
    }
    // Between boundaries the fill does not change, so each boundary is nested in the nearest boundary around it, and
    // is a hole when it lies inside an odd number of them.
    for (const size_t i : nesting.order) {
        const size_t around = nesting.around[i];
        placing.tree[i] = around == none || nesting.boundary[around] ? around : placing.tree[around];
        placing.places[i].hole = placing.tree[i] != none && !placing.places[placing.tree[i]].hole;
    }
    return placing;
}

}  // namespace

std::vector<SubpathPlace> place_subpaths(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way) {
    return find_places(subpaths, rule, way).places;
}

OutlineList nest_subpaths(std::vector<Outline> subpaths, FillRule rule) {
    const auto [places, tree] = find_places(subpaths, rule);
    OutlineList outlines;
    std::vector<Outline*> trees(subpaths.size(), nullptr);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        const SubpathPlace& place = places[i];
        if (!place.apart && (!place.boundary || (!place.hole && tree[i] != none))) continue;
        Outline& outline = outlines.emplace_back(std::move(subpaths[i]));
        outline.polarity = place.boundary && place.hole;
        trees[i] = &outline;
    }
    // An island goes into the tree of the hole around it.
    for (size_t i = 0; i < subpaths.size(); ++i) {
        const SubpathPlace& place = places[i];
        if (place.boundary && !place.hole && tree[i] != none)
            trees[tree[i]]->children.push_back(std::move(subpaths[i]));
    }
    return outlines;
}

}  // namespace velloro

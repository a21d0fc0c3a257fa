// The nesting of a fill's subpaths worked out by moving a line down the fill.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/outlines/line_tree.h"
#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"
#include "engine/outlines/row_queue.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_pairs.h"

namespace velloro {

class BoundsTree;

// Which subpaths lie around the top of each, found by moving a line down the fill. The line meets the edges in an order
// across it, kept in `status_`. Each gap between two edges lies inside the subpaths that have an odd number of edges to
// its left: the gap to the right of an edge keeps them as a `Region`, the gap on its left with the edge's own subpath
// added or taken away. Where two subpaths touch or cross, at a crossing of two edges on the line, where a horizontal
// edge passes over one, or where a vertex of one lies on the other, both are taken off the line, as a test for
// crossings stops at the first, and so is a subpath that crosses itself more times than it has edges: the tolerance of
// a point on an edge decides what holds them, pair by pair, and for all others which gaps hold their tops. The gaps
// keep what they held when a subpath leaves, so a region tells the truth of the subpaths still on the line alone. Ties
// go as if each subpath shrank into its inside by a little more than the one before it, so that the gaps between edges
// along one line stay nested, as the subpaths do. The line holds each edge once and follows a subpath across itself no
// more times than it has edges, so the sweep takes E log E for E edges, with time in proportion to the toggles of the
// regions it works out; the subpaths taken off are then tested against those that may hold them by their bounds, from
// the nearest in size, found in a tree of the bounds.
class SubpathSweep {
public:
    // The subpaths that hold nothing stay off the line. `tops` holds the first vertex of each down the fill, and then
    // across, and `left_down` which run clockwise on the screen, as SubpathSizes has them; where it is not given, that
    // is found from each subpath's signed area.
    SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                 const std::vector<bool>& hold_nothing, NestingWork& work, const std::vector<FixedPoint>& tops,
                 const std::vector<bool>* left_down = nullptr);
    // The same, with the ranks in the order of where the subpaths begin, as a sweep of them gave them.
    SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                 const std::vector<bool>& hold_nothing, NestingWork& work, std::vector<uint32_t> ranks_by_start,
                 const std::vector<bool>* left_down = nullptr);

    // Moves the line down the fill. Where it may stop, it stops once it has passed a sixteenth of the vertices if it
    // has taken off at least half of the subpaths that it met, as where bars all cross: the searches that place those
    // taken off may then place the rest for less than the rest of the sweep. It says whether it ran to the end; one
    // that stopped is not run again.
    bool run(bool may_stop = false);
    // The smallest subpath around each that lies inside it, by the rule, or none: of those that testing pairs settled,
    // the answer they found, and of the rest, what the sweep finds.
    // Where `searched` is given, the tree of the bounds of all by size that testing pairs searched, it is searched
    // again in place of one of its own, unless the searches look for marks. Where `by_tops` says so, every search for
    // those taken off is put off from the first, and the turns of the trees of tops and the searches begin at a unit
    // for each edge.
    std::vector<size_t> find_around(const std::vector<Outline>& subpaths, SubpathTests& tests, AroundSoFar so_far,
                                    BoundsTree* searched = nullptr, bool by_tops = false);
    // The ranks of the subpaths in the order of where they begin down the fill, taken from a sweep that is done with.
    std::vector<uint32_t> take_ranks_by_start() { return std::move(rank_); }
    // Whether the sweep took either subpath off the line, since it touched or crossed another.
    bool taken_off(size_t a, size_t b) const { return off_[internal_[a]] || off_[internal_[b]]; }

private:
    using Wide = __int128;
    static constexpr uint32_t nothing = UINT32_MAX;

    // An edge as its subpath runs it.
    struct Run {
        FixedPoint from, to;
        uint32_t subpath;
    };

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
        // Its subpath, which the line's work wants of every edge it meets, here on the node's own line and not fetched
        // from the edge's record.
        mutable uint32_t subpath;
    };
    static_assert(sizeof(Slot) <= 40, "a node of the line takes one cache line");
    // A point on the current row.
    struct Probe {
        int64_t x;
    };
    struct Order {
        using is_transparent = void;
        const SubpathSweep* sweep;
        [[gnu::always_inline]] bool operator()(const Slot& a, const Slot& b) const { return sweep->before(a, b); }
        bool operator()(const Slot& a, Probe p) const { return sweep->compare_x(a, p.x) < 0; }
        bool operator()(Probe p, const Slot& b) const { return sweep->compare_x(b, p.x) > 0; }
    };
    using Status = LineTree<Slot, Order>;

    // Its row, and the edge that leaves it, where it lies across the row: what the sweep sorts is kept small.
    struct Vertex {
        int32_t y;
        uint32_t edge;
    };
    // Two edges that come to cross, with their subpaths, so that a crossing of a subpath taken off, which has left the
    // line, is passed over without a look at its edges.
    struct Crossing {
        int32_t row;
        uint32_t left, right;
        uint32_t left_subpath, right_subpath;
    };
    // A subpath's run along a row: the edges that end or begin there, and the horizontal ones between them. Each of
    // its marks shares a word with a number under 2^31, as the line takes fewer than 2^30 edges and the subpaths' own
    // records would fill memory long before 2^31 of them: at the middle of a fan, every subpath has a run on one row.
    struct Chain {
        // Made in place, all at once: a mark and its number share a word, which one write fills.
        Chain(uint32_t subpath, uint32_t first, bool first_above, uint32_t last, bool last_above, int32_t left,
              int32_t right, uint32_t horizontals, uint32_t end)
            : subpath(subpath),
              plain(false),
              first(first),
              first_above(first_above),
              last(last),
              last_above(last_above),
              left(left),
              right(right),
              horizontals(horizontals),
              end(end) {}
        uint32_t subpath : 31;
        bool plain : 1;  // one edge takes over from another at a vertex that nothing else comes through
        // The edges at its ends, as its subpath runs, and whether each lies above the row.
        uint32_t first : 31;
        bool first_above : 1;
        uint32_t last : 31;
        bool last_above : 1;
        int32_t left, right;           // what of the row it covers
        uint32_t horizontals, end;     // its horizontal edges, in horizontals_
        uint32_t beside = nothing;     // the edge on the line that followed the last of its ends to leave
        Region first_right, last_right;  // what held the gaps right of its ends above the row, as they left
        bool operator<(const Chain& o) const { return left < o.left; }
    };
    static_assert(sizeof(Chain) <= 56, "each mark of a run shares a word with a number");
    // A horizontal edge of the row, from left to right.
    struct Horizontal {
        int64_t left, right;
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
        return first_edge_[s + 1] - 1;
    }
    // Of the subpath's edges.
    uint32_t count_of(uint32_t subpath) const { return first_edge_[subpath + 1] - first_edge_[subpath]; }
    std::pair<FixedPoint, FixedPoint> ends(uint32_t edge) const {
        const Run r = run_of(edge);
        return r.from.y < r.to.y ? std::pair{r.from, r.to} : std::pair{r.to, r.from};
    }
    int64_t rank(uint32_t subpath) const { return subpath == nothing ? -1 : int64_t{rank_[subpath]}; }

    // Where the edge meets the current row, if at one of its ends.
    std::optional<int64_t> end_on_row(const Slot& slot) const {
        if (slot.top.y == y_) return slot.top.x;
        if (slot.bottom.y == y_) return slot.bottom.x;
        return std::nullopt;
    }
    double x_at_row(const Slot& slot) const { return slot.top.x + static_cast<double>(y_ - slot.top.y) * slot.slope; }

    // The sign of the edge's x on the current row less x. Inlined where the line is walked: most edges lie further from
    // x than the rounding of doubles, and only those near it want the exact test, a function of its own.
    [[gnu::always_inline]] int compare_x(const Slot& slot, int64_t x) const {
        const double near = x_at_row(slot) - static_cast<double>(x);
        if (std::abs(near) > 1) return near < 0 ? -1 : 1;
        return compare_x_near(slot, x);
    }
    [[gnu::noinline]] int compare_x_near(const Slot& slot, int64_t x) const {
        const FixedPoint a = slot.top, b = slot.bottom;
        if (const std::optional<int64_t> end = end_on_row(slot)) return *end < x ? -1 : *end > x;
        const int64_t dy = int64_t{b.y} - a.y;
        const Wide at = Wide{a.x} * dy + Wide{y_ - a.y} * (int64_t{b.x} - a.x), probe = Wide{x} * dy;
        return at < probe ? -1 : at > probe;
    }

    // Across the current row, then just below it; edges along one line go from the outermost subpath in, on either
    // side, and those with their subpath on the left before those with it on the right. Inlined wherever the sweep
    // compares two edges, which most of its time goes through.
    [[gnu::always_inline]] bool before(const Slot& e, const Slot& f) const {
        // Rounding in doubles stays far within a unit, and most edges compared lie further apart: an edge is no
        // distance from itself, nor from another along the same line.
        const double apart = x_at_row(e) - x_at_row(f);
        if (std::abs(apart) > 1) return apart < 0;
        if (e.edge == f.edge) return false;
        const FixedPoint a = e.top, b = e.bottom, c = f.top, d = f.bottom;
        if (a != c || b != d) {
            const int64_t dy_e = int64_t{b.y} - a.y, dx_e = int64_t{b.x} - a.x;
            const int64_t dy_f = int64_t{d.y} - c.y, dx_f = int64_t{d.x} - c.x;
            const std::optional<int64_t> end_e = end_on_row(e), end_f = end_on_row(f);
            if (end_e && end_f) {
                if (*end_e != *end_f) return *end_e < *end_f;
            } else {
                const Wide x_e = (Wide{a.x} * dy_e + Wide{y_ - a.y} * dx_e) * dy_f;
                const Wide x_f = (Wide{c.x} * dy_f + Wide{y_ - c.y} * dx_f) * dy_e;
                if (x_e != x_f) return x_e < x_f;
            }
            // Slopes rounded once each keep their order, so that only a tie wants them exactly.
            if (e.slope != f.slope) return e.slope < f.slope;
            const Wide slope_e = Wide{dx_e} * dy_f, slope_f = Wide{dx_f} * dy_e;
            if (slope_e != slope_f) return slope_e < slope_f;
        }
        return e.depth != f.depth ? e.depth < f.depth : e.edge < f.edge;
    }

    SubpathSweep(const std::vector<Outline>& subpaths, NestingWork& work);
    void number_by_start(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                         const std::vector<FixedPoint>& tops);
    void number_from_ranks(const std::vector<size_t>& order);
    void lay_out_edges(const std::vector<Outline>& subpaths, const std::vector<bool>& hold_nothing,
                       const std::vector<bool>* left_down);
    void sort_vertices(std::vector<Vertex>& vertices) const;
    template <class Item, class Place>
    void sort_by_place(std::vector<Item>& items, Place place, uint64_t units) const;
    void cross_at_row();
    void sweep_row(const std::vector<Vertex>& vertices, size_t begin, size_t end);
    void add_chain(const Vertex& v);
    Status::iterator relabel(Status::iterator it, int64_t right);
    Status::iterator first_at(bool walk, Status::iterator from, Status::iterator near, int64_t x);
    void cross_chains(Status::iterator it);
    bool right_of(const Slot& end, bool above, const Slot& edge) const;
    void chain_contacts(const Chain& chain);
    void vertices_on_horizontals();
    void take_off_meeting_runs();

    // An edge that joins the line on the row, with the one from its point beside which it goes, if any.
    struct JoinPlace {
        uint32_t edge : 31;
        bool after : 1;  // it goes right of that one, else left
        uint32_t beside;
    };
    static_assert(sizeof(JoinPlace) <= 8, "the mark shares a word with the edge, under 2^30");

    Slot slot_of(uint32_t edge) const;
    // An edge on the line and the side of it on which another goes.
    struct Beside {
        Status::iterator at;
        bool after;
    };
    Status::iterator insert(uint32_t edge) { return insert(slot_of(edge), std::nullopt); }
    // Where given an edge beside which it goes, the edge goes there, if no other lies between them.
    Status::iterator insert(const Slot& slot, std::optional<Beside> beside);
    // Whether it found where some go.
    bool place_joining();
    bool joins_in_order(uint32_t from, uint32_t to);
    // Where a run of edges from one point of the row begins on it, as a number without sign, above its first in
    // joining_, and its end there.
    struct JoinRun {
        uint64_t at;
        uint32_t to;
    };
    void place_from_one_point(std::span<const JoinRun> runs);
    static uint64_t slope_key(double slope);
    static bool before_from_one_point(const Slot& e, const Slot& f);
    Status::iterator join(uint32_t joining);
    Status::iterator near_last(const Slot& slot);
    void take_over(uint32_t above, uint32_t below);
    void take_over_at(const Chain& plain) {
        plain.first_above ? take_over(plain.first, plain.last) : take_over(plain.last, plain.first);
    }
    // Returns the edge that followed it.
    Status::iterator remove(uint32_t edge);
    // `right` follows `left` on the line.
    void check(Status::iterator left, Status::iterator right);
    void swap(Status::iterator left, Status::iterator right);
    // The edge after this one on the line, or the end.
    Status::iterator next_on_line(Status::iterator it) const { return std::next(it); }
    // What holds the gap to the left of the edge on the line.
    Region left_of(Status::iterator it) {
        if (it == status_.begin()) return {};
        const Status::iterator left = std::prev(it);
        freshen(left);
        return gap(left);
    }
    void freshen(Status::iterator it);

    // The two commonest cases, a subpath nested in the head and the head of a region with no toggles, go inline where
    // the line is walked: a call for each edge would pass the region through memory.
    Region toggle(Region region, uint32_t subpath) {
        const uint32_t head = region.head;
        if (around_[subpath] == head) return {subpath, region.first, region.count};
        if (subpath == head && region.count == 0) return {around_[head], 0, 0};
        return toggle_changes(region, subpath);
    }
    Region toggle_changes(Region region, uint32_t subpath);
    template <class Visit>
    void difference(Region a, Region b, Visit visit) const;
    void add_contact(uint32_t a, uint32_t b);
    void find_unopened_tops();
    void remove_taken_off();
    void drop_crossings_taken_off();
    void compact_toggles();

    // The subpaths go by where they begin: the sweep's own numbers for them, and theirs in the fill.
    std::vector<uint32_t> id_, internal_;
    std::vector<uint32_t> rank_;
    std::vector<uint32_t> first_edge_;  // of each subpath, and after the last, the number of edges
    // What the sweep keeps of each edge, together, as it meets them in no order.
    struct Edge {
        FixedPoint from;  // where it begins: it ends where the next edge of its subpath begins
        uint32_t subpath;
    };
    std::vector<Edge> edges_;
    // Of each edge on the line, by its node, so that the edges' own records stay small: what holds the gap to its
    // right, and whether that is yet to be worked out anew, since the edge crossed another, in a bit of its own. The
    // gap stays with the node where one edge takes over from another, and where two cross and swap their slots, the
    // one on the right.
    struct Gap {
        Gap() {}  // made as an edge joins the line, so that the nodes never used cost no memory
        union {
            Region right;
        };
    };
    std::unique_ptr<Gap[]> gaps_;
    std::vector<bool> stale_;
    Region& gap(Status::iterator it) const { return gaps_[status_.index_of(it)].right; }
    void set_gap(Status::iterator it, Region region) {
        const size_t node = status_.index_of(it);
        gaps_[node].right = region, stale_[node] = false;
    }
    std::vector<bool>::reference stale(Status::iterator it) { return stale_[status_.index_of(it)]; }
    std::vector<Vertex> vertices_;  // of the edges of subpaths with an inside, by edge, until the sweep sorts them
    // With no inside: never on the line. This and `left_down_` take a byte for each, not a bit, as they are written one
    // at a time as the edges are laid out, and each edge that goes onto the line reads its subpath's direction.
    std::vector<uint8_t> flat_;
    // Of each edge on the line, its node, and of each that is not, none: the node numbered none stands before the
    // first on the line, for no edge.
    std::vector<uint32_t> where_;
    Status::iterator where(uint32_t edge) const { return status_.at_index(where_[edge]); }
    bool on_line(uint32_t edge) const { return where_[edge] != 0; }
    void set_where(uint32_t edge, Status::iterator it) { where_[edge] = static_cast<uint32_t>(status_.index_of(it)); }
    std::vector<uint32_t> around_;    // the last subpath of the region at its top that comes before it
    std::vector<Region> top_region_;  // what holds the gap just left of its top
    std::vector<FixedPoint> top_;     // that top, where the region was found at a vertex
    std::vector<bool> opened_, top_at_vertex_;
    std::vector<uint8_t> left_down_;  // the subpath runs clockwise on the screen: its inside lies to the right of
                                      // the edges that run down
    std::vector<uint32_t> toggles_;
    size_t live_toggles_ = 0;              // when they were last compacted
    std::vector<bool> off_;                // taken off the line, since it touched or crossed another
    size_t opened_count_ = 0, off_count_ = 0;
    // Of each subpath, made as the first crossing is queued: the times the line followed it across itself, and its
    // crossings in the queue.
    std::vector<uint32_t> crossed_, queued_;
    size_t queued_off_ = 0;                // subpaths taken off among those of the crossings in the queue, with repeats
    static constexpr size_t min_crossings_to_drop = 64;
    bool crossed_any_ = false;  // some edges changed places, and what the gaps between them hold may be stale
    std::vector<uint32_t> leaving_;        // taken off, with edges still on the line
    std::vector<uint32_t> unopened_;       // taken off on the row before any of their edges joined the line
    std::vector<uint32_t> first_on_line_;  // of the chain from each subpath out, after the sweep
    Status status_;
    RowQueue<Crossing> crossings_;
    int64_t y_ = 0;
    // The row's runs, and their horizontal edges.
    std::vector<Chain> chains_;
    std::vector<Horizontal> horizontals_;
    std::vector<uint32_t> active_;  // chains that the edges met so far reach
    size_t next_chain_ = 0;
    // Of the runs along horizontal edges, as their sides are, and across the row, the furthest right so far.
    std::vector<std::pair<int32_t, int32_t>> spans_, spans_aside_;
    std::vector<uint32_t> chain_order_, chain_order_aside_;  // by where they begin on the row
    std::vector<std::pair<int64_t, uint32_t>> points_;  // the row's vertices, of each subpath
    std::vector<Horizontal> row_horizontals_, reaching_, meeting_;
    std::vector<std::pair<int64_t, uint32_t>> gone_reaching_;  // horizontal edges of subpaths taken off
    std::vector<uint32_t> gone_count_;                         // of each subpath's, among those
    std::vector<int64_t> reaches_;
    std::vector<uint32_t> scratch_;
    // The edges that join the line on the row, in turn, where many leave one point.
    static constexpr size_t min_joining_to_order = 8;
    static constexpr uint32_t first_few_in_order = 16;
    // Of an edge from one point, in twelve bytes: where many join from one point, as at the middle of a fan, the keys
    // and the sort's spare are two of the largest lists of the row. Once they are in order, the two halves of the
    // slope's bits hold its neighbours in what is left of the order instead.
    struct JoinKey {
        uint32_t slope_high, slope_low;  // the bits of its slope, in the order of the slopes
        uint32_t index;                  // among those of its point
        uint64_t slope() const { return uint64_t{slope_high} << 32 | slope_low; }
    };
    std::vector<JoinPlace> joining_;
    std::vector<JoinRun> joining_runs_, joining_runs_aside_;  // those that want ordering, of each point together
    std::vector<uint32_t> joining_run_starts_;                // of a point's runs, where each begins among its edges
    std::vector<JoinKey> joining_keys_, joining_spare_;
    std::vector<std::pair<Slot, JoinKey>> joining_tied_;  // of one point, whose slopes round to one number
    NestingWork& meter_;
    // Where the next edges down from a point go, of each side, while the row's vertices are placed.
    FixedPoint hint_point_;
    int64_t hint_row_ = -1;
    std::array<std::optional<Status::iterator>, 2> hints_;
    // The rightmost edge that went onto the line on the row, and which row that is.
    std::optional<int64_t> last_row_;
    Status::iterator rightmost_;
    uint32_t last_edge_ = nothing;  // the last to join the line
};

}  // namespace velloro

#include "engine/outlines/subpath_sweep.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>
#include <utility>

#include "base/memory.h"
#include "engine/outlines/bounds_tree.h"
#include "engine/outlines/line_crossing.h"
#include "engine/outlines/near_edges.h"
#include "engine/outlines/radix_sort.h"
#include "engine/outlines/subpath_nesting.h"
#include "engine/outlines/subpath_pairs.h"
#include "engine/outlines/tops_tree.h"

namespace velloro {
namespace {

// How many vertices ahead of the sweep their edges are fetched.
constexpr size_t prefetch_distance = 16;

// Items by `less`, where most come in order already, as the row's vertices do: those out of order go aside, sorted, and
// are merged back. Items that tie come in no order that the caller may read.
template <class Item, class Less>
void sort_mostly_in_order(std::vector<Item>& items, std::vector<Item>& aside, Less less) {
    if (std::is_sorted(items.begin(), items.end(), less)) return;
    aside.clear();
    size_t kept = 0;
    for (const Item& item : items) {
        if (kept == 0 || !less(item, items[kept - 1]))
            items[kept++] = item;
        else
            aside.push_back(item);
    }
    std::sort(aside.begin(), aside.end(), less);
    // From the right end down, the further of the two each time.
    size_t i = kept, j = aside.size(), k = kept + aside.size();
    while (j > 0) {
        if (i > 0 && less(aside[j - 1], items[i - 1]))
            items[--k] = items[--i];
        else
            items[--k] = aside[--j];
    }
}

// What of a row a run covers, in the 32 bits of a place across.
using Span = std::pair<int32_t, int32_t>;

// Spans by where they begin. Of those that begin at one place, what is read is only how far the furthest reaches, so
// that they may come in any order. Most come in order, but for those along horizontal edges that run back to the left.
void sort_spans(std::vector<Span>& spans, std::vector<Span>& aside) {
    sort_mostly_in_order(spans, aside, [](const Span& a, const Span& b) { return a.first < b.first; });
}

}  // namespace

class SubpathSweep::Members {
public:
    Members(const SubpathSweep& sweep, Region region)
        : sweep_(sweep),
          chain_(region.head),
          toggle_(sweep.toggles_.data() + region.first),
          end_(sweep.toggles_.data() + region.first + region.count) {}

    // With `on_line_only`, the members of the chain that were taken off are passed over a run at a time, and what comes
    // of those is taken off too: those are for the caller to pass over.
    uint32_t next(bool on_line_only = false) {
        for (;;) {
            sweep_.meter_.add(1);
            if (on_line_only && chain_ != nothing) chain_ = sweep_.first_on_line_[chain_];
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

SubpathSweep::SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& hold_nothing, NestingWork& work,
                           const std::vector<FixedPoint>& tops, const std::vector<bool>* left_down)
    : SubpathSweep(subpaths, work) {
    rank_.resize(subpaths.size());
    number_by_start(subpaths, order, tops);
    lay_out_edges(subpaths, hold_nothing, left_down);
}

SubpathSweep::SubpathSweep(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& hold_nothing, NestingWork& work,
                           std::vector<uint32_t> ranks_by_start, const std::vector<bool>* left_down)
    : SubpathSweep(subpaths, work) {
    rank_ = std::move(ranks_by_start);
    number_from_ranks(order);
    lay_out_edges(subpaths, hold_nothing, left_down);
}

SubpathSweep::SubpathSweep(const std::vector<Outline>& subpaths, NestingWork& work)
    : id_(subpaths.size()),
      internal_(subpaths.size()),
      first_edge_(subpaths.size() + 1),
      flat_(subpaths.size(), false),
      around_(subpaths.size(), nothing),
      top_region_(subpaths.size()),
      top_(subpaths.size()),
      opened_(subpaths.size(), false),
      top_at_vertex_(subpaths.size(), false),
      left_down_(subpaths.size(), false),
      off_(subpaths.size(), false),
      status_(Order{this}),
      meter_(work) {}

// The subpaths, and their edges, go by where they begin, so that what the sweep reads as it goes down the fill lies
// together; those that begin in one place go by rank, and so do their vertices. The sort counts S log2 S in the meter.
void SubpathSweep::number_by_start(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                                   const std::vector<FixedPoint>& tops) {
    struct Start {
        FixedPoint top;
        uint32_t rank;
    };
    // By rank, so that an order by place keeps those that begin in one place by rank.
    std::vector<Start> starts;
    starts.reserve(subpaths.size());
    for (size_t r = 0; r < order.size(); ++r) starts.push_back({tops[order[r]], static_cast<uint32_t>(r)});
    sort_by_place(starts, [](const Start& start) { return start.top; },
                  starts.size() * static_cast<uint64_t>(std::bit_width(starts.size())));
    for (size_t i = 0; i < starts.size(); ++i) rank_[i] = starts[i].rank;
    number_from_ranks(order);
}

void SubpathSweep::number_from_ranks(const std::vector<size_t>& order) {
    for (size_t i = 0; i < rank_.size(); ++i) {
        id_[i] = static_cast<uint32_t>(order[rank_[i]]);
        internal_[id_[i]] = static_cast<uint32_t>(i);
    }
}

void SubpathSweep::lay_out_edges(const std::vector<Outline>& subpaths, const std::vector<bool>& hold_nothing,
                                 const std::vector<bool>* left_down) {
    // The counts as the subpaths lie, then the edges by where they begin, each written once, and each subpath and its
    // points, fetched a few ahead of their turn, read from memory once: the direction of its inside, where the sizes do
    // not give it, and the vertices that the sweep meets, of the subpaths with an inside, by edge, are found from them
    // while they are at hand.
    size_t edges = 0;
    for (const Outline& subpath : subpaths) edges += static_cast<size_t>(subpath.count());
    edges_.reserve(edges);
    vertices_.reserve(edges);
    constexpr size_t ahead = 8;
    for (size_t i = 0; i < id_.size(); ++i) {
        if (i + 2 * ahead < id_.size()) __builtin_prefetch(&subpaths[id_[i + 2 * ahead]]);
        if (i + ahead < id_.size()) __builtin_prefetch(subpaths[id_[i + ahead]].points.data());
        const size_t first = edges_.size();
        first_edge_[i] = static_cast<uint32_t>(first);
        const FixedPoint* const points = subpaths[id_[i]].points.data();
        const int count = subpaths[id_[i]].count();
        for (int k = 0; k < count; ++k) edges_.push_back({points[k], static_cast<uint32_t>(i)});
        flat_[i] = hold_nothing[id_[i]];
        if (!flat_[i]) {
            for (int k = 0; k < count; ++k)
                vertices_.push_back({points[k].y, static_cast<uint32_t>(first + static_cast<size_t>(k))});
        }
        left_down_[i] = left_down ? (*left_down)[id_[i]] : twice_signed_area(subpaths[id_[i]]) < 0;
        // Each edge laid out counts one, so that a stop is seen while a large fill's are.
        meter_.add(static_cast<uint64_t>(count));
    }
    first_edge_[id_.size()] = static_cast<uint32_t>(edges);
    where_.resize(edges);
    status_.reserve(edges);  // each is on the line once at most
    gaps_ = std::make_unique_for_overwrite<Gap[]>(edges + 1);
    stale_.assign(edges + 1, false);
}

bool SubpathSweep::run(bool may_stop) {
    std::vector<Vertex> vertices = std::move(vertices_);
    sort_vertices(vertices);
    for (size_t i = 0; i < vertices.size() || !crossings_.empty();) {
        if (may_stop && 16 * i >= vertices.size()) {
            if (2 * off_count_ >= opened_count_ && opened_count_ != 0) return false;
            may_stop = false;
        }
        y_ = i == vertices.size() ? crossings_.top().row
             : crossings_.empty() ? vertices[i].y
                                  : std::min<int64_t>(vertices[i].y, crossings_.top().row);
        cross_at_row();
        size_t end = i;
        while (end < vertices.size() && vertices[end].y == y_) ++end;
        sweep_row(vertices, i, end);
        cross_at_row();
        if (!unopened_.empty()) find_unopened_tops();
        if (toggles_.size() > 2 * live_toggles_ + (size_t{1} << 22)) compact_toggles();
        i = end;
    }
    // Of the edges, the line and the rows, nothing is wanted to place the subpaths: their memory goes before the tests
    // take any.
    status_.clear();
    crossings_ = {};
    give_back(edges_, gaps_, stale_, where_, left_down_, opened_, crossed_, queued_, leaving_, unopened_, chains_,
              horizontals_, active_, spans_, spans_aside_, chain_order_, chain_order_aside_, points_, row_horizontals_,
              reaching_, meeting_, gone_reaching_, gone_count_, reaches_, scratch_, joining_, joining_runs_,
              joining_runs_aside_, joining_run_starts_, joining_tied_, joining_keys_, joining_spare_);
    return true;
}

// The vertices down the fill, E log2 E units in the meter as they go, so that a stop is seen while those of a large
// fill are sorted: as many as a sort of a block at a time and a merge of the blocks, two at a time, would count. They
// go by row first, and then across each row that holds more than one, as few rows do, which takes fewer passes than
// an order by both at once.
void SubpathSweep::sort_vertices(std::vector<Vertex>& vertices) const {
    constexpr size_t block = 16384;
    const size_t n = vertices.size();
    uint64_t units = 0;
    for (size_t from = 0; from < n; from += block) {
        const size_t to = std::min(n, from + block);
        units += (to - from) * static_cast<uint64_t>(std::bit_width(to - from));
    }
    for (size_t width = block; width < n; width *= 2) units += n;
    if (n < 2) {
        meter_.add(units);
        return;
    }
    int32_t low = INT32_MAX, high = INT32_MIN;
    for (const Vertex& v : vertices) low = std::min(low, v.y), high = std::max(high, v.y);
    // They come by edge, so orders that keep those of one place as they come keep them by edge too.
    uint64_t added = 0;
    std::vector<Vertex> spare;
    const auto row_of = [low](const Vertex& v) { return static_cast<uint32_t>(v.y) - static_cast<uint32_t>(low); };
    const auto count_pass = [&](int passes) {
        const uint64_t share = units / static_cast<uint64_t>(passes + 1);
        meter_.add(share);
        added += share;
    };
    sort_by_key_bits(vertices, spare, std::bit_width(static_cast<uint32_t>(high) - static_cast<uint32_t>(low)), row_of,
                     count_pass);
    // Rows of many vertices go by the bits of x, the others by comparison.
    constexpr size_t many = 256;
    const auto x_of = [&](const Vertex& v) { return edges_[v.edge].from.x; };
    const auto across = [&](const Vertex& a, const Vertex& b) {
        return x_of(a) != x_of(b) ? x_of(a) < x_of(b) : a.edge < b.edge;
    };
    std::vector<Vertex> row;
    for (size_t from = 0, to = 0; from < n; from = to) {
        bool in_order = true;
        for (to = from + 1; to < n && vertices[to].y == vertices[from].y; ++to)
            in_order &= x_of(vertices[to - 1]) <= x_of(vertices[to]);
        if (in_order) continue;
        const auto first = vertices.begin() + static_cast<ptrdiff_t>(from),
                   last = vertices.begin() + static_cast<ptrdiff_t>(to);
        if (to - from < many) {
            std::sort(first, last, across);
            continue;
        }
        // Each x is read from its edge once, and kept in the place of the row, which all of them share: the passes of
        // the sort then read no edge.
        const int32_t y = vertices[from].y;
        row.clear();
        row.reserve(to - from);
        int32_t left = INT32_MAX, right = INT32_MIN;
        for (auto v = first; v != last; ++v) {
            const int32_t x = x_of(*v);
            row.push_back({x, v->edge});
            left = std::min(left, x), right = std::max(right, x);
        }
        sort_by_key_bits(row, spare, std::bit_width(static_cast<uint32_t>(right) - static_cast<uint32_t>(left)),
                         [&](const Vertex& v) { return static_cast<uint32_t>(v.y) - static_cast<uint32_t>(left); });
        std::transform(row.begin(), row.end(), first, [y](const Vertex& v) { return Vertex{y, v.edge}; });
    }
    meter_.add(units - added);
}

// Sorts the items down the fill and then across, keeping those of one place in the order they come: a pass for each
// digit of the places, as many as they span, with the meter's units a share at each.
template <class Item, class Place>
void SubpathSweep::sort_by_place(std::vector<Item>& items, Place place, uint64_t units) const {
    const size_t n = items.size();
    if (n < 2) {
        meter_.add(units);
        return;
    }
    int32_t low_x = INT32_MAX, high_x = INT32_MIN, low_y = INT32_MAX, high_y = INT32_MIN;
    for (const Item& item : items) {
        const FixedPoint p = place(item);
        low_x = std::min(low_x, p.x), high_x = std::max(high_x, p.x);
        low_y = std::min(low_y, p.y), high_y = std::max(high_y, p.y);
    }
    const int x_bits = std::bit_width(static_cast<uint32_t>(high_x) - static_cast<uint32_t>(low_x));
    const int bits = x_bits + std::bit_width(static_cast<uint32_t>(high_y) - static_cast<uint32_t>(low_y));
    const auto key = [&](const Item& item) {
        const FixedPoint p = place(item);
        return uint64_t{static_cast<uint32_t>(p.y) - static_cast<uint32_t>(low_y)} << x_bits |
               (static_cast<uint32_t>(p.x) - static_cast<uint32_t>(low_x));
    };
    uint64_t added = 0;
    std::vector<Item> spare;
    sort_by_key_bits(items, spare, bits, key, [&](int passes) {
        const uint64_t share = units / static_cast<uint64_t>(passes + 1);
        meter_.add(share);
        added += share;
    });
    meter_.add(units - added);
}

// Edges of one subpath that have come to cross by this row change places, as many times as it has edges; past that,
// and for edges of two subpaths at once, their subpaths leave the line.
void SubpathSweep::cross_at_row() {
    // Most rows have none due: those go without what the loop sets up, which is a function of its own.
    const auto cross_due = [this]() __attribute__((noinline)) {
        do {
            const Crossing c = crossings_.top();
            crossings_.pop();
            meter_.add(1);
            // Most crossings that are passed over are of subpaths taken off since, whose edges are gone.
            const uint32_t a = c.left_subpath, b = c.right_subpath;
            --queued_[a], --queued_[b];
            if (off_[a] || off_[b]) {
                queued_off_ -= off_[a] + off_[b];
                continue;
            }
            if (!on_line(c.left) || !on_line(c.right)) continue;
            const Status::iterator left = where(c.left), right = next_on_line(left);
            if (right == status_.end() || right->edge != c.right || !before(*right, *left)) continue;
            if (a == b && crossed_[a] < count_of(a)) {
                ++crossed_[a];
                swap(left, right);
            } else {
                add_contact(a, b);
                remove_taken_off();
            }
        } while (!crossings_.empty() && crossings_.top().row <= y_);
    };
    if (!crossings_.empty() && crossings_.top().row <= y_) cross_due();
}

// The edges that end at the row leave the line, those that begin there join it, and the gaps between them and over the
// row's horizontal edges are worked out anew, from the left.
void SubpathSweep::sweep_row(const std::vector<Vertex>& vertices, size_t begin, size_t end) {
    chains_.clear();
    horizontals_.clear();
    // A row of many vertices, as at the middle of a fan, takes room for its runs at once, not by doubling. Its
    // horizontal edges, and the spans of the runs along them, which are mostly few, take room as they come: room for
    // as many as its vertices, where it was given memory that was used and let go, as a sort's, would keep that from
    // the lists that want it.
    chains_.reserve(end - begin);
    chain_order_.reserve(end - begin);
    for (size_t k = begin; k < end; ++k) {
        // The vertices come in no order of their edges: fetch those of the vertices ahead while these are met.
        if (k + prefetch_distance < vertices.size()) __builtin_prefetch(&edges_[vertices[k + prefetch_distance].edge]);
        if (off_[edges_[vertices[k].edge].subpath]) continue;
        const size_t chains = chains_.size();
        add_chain(vertices[k]);
        if (chains_.size() == chains) continue;
        Chain& chain = chains_.back();
        if (chain.horizontals != chain.end || chain.first_above == chain.last_above) continue;
        // Nothing else runs through the vertex: the edge below takes the place of the edge above. A subpath that
        // ends there has an edge beside this one; one that begins there works out the gaps about its own run.
        const Status::iterator above = where(chain.first_above ? chain.first : chain.last);
        const Status::iterator next = next_on_line(above);
        const int64_t x = edges_[vertices[k].edge].from.x;
        chain.plain = (above == status_.begin() || compare_x(*std::prev(above), x) != 0) &&
                      (next == status_.end() || compare_x(*next, x) != 0);
    }
    // A row of subpaths taken off, or of vertices within runs, changes nothing, and one whose runs each go on through a
    // vertex that nothing else comes through only hands edges over.
    if (chains_.empty()) return;
    if (std::all_of(chains_.begin(), chains_.end(), [](const Chain& chain) { return chain.plain; })) {
        for (const Chain& chain : chains_) take_over_at(chain);
        return;
    }
    take_off_meeting_runs();
    // Nor may it lie on a horizontal edge of the row.
    spans_.clear();
    for (const Chain& chain : chains_) {
        if (chain.left < chain.right) spans_.push_back({chain.left, chain.right});
    }
    if (!spans_.empty()) {
        // The runs come across the row, so these are mostly in order already.
        sort_spans(spans_, spans_aside_);
        int32_t reach = INT32_MIN;
        for (auto& span : spans_) span.second = reach = std::max(reach, span.second);  // the furthest right so far
        for (Chain& chain : chains_) {
            if (!chain.plain) continue;
            const auto after = std::upper_bound(spans_.begin(), spans_.end(), Span{chain.left, INT32_MAX});
            chain.plain = after == spans_.begin() || std::prev(after)->second < chain.left;
        }
    }
    // What the gaps beside the edges that end hold, before any of them leaves the line.
    for (Chain& chain : chains_) {
        if (chain.plain) continue;
        if (chain.first_above) freshen(where(chain.first));
        if (chain.last_above) freshen(where(chain.last));
    }
    // The last run whose edges left the line, and the edge that followed them, which is still on it.
    size_t last_leaving = chains_.size();
    Status::iterator after_last_leaving = status_.end();
    // Where as many edges leave as stay, or more, as at the middle of a fan, the line keeps its order alone as they
    // leave, and its tree is built anew from those that stay.
    size_t leaving = 0;
    for (const Chain& chain : chains_) leaving += chain.plain ? 0 : chain.first_above + chain.last_above;
    if (2 * leaving >= status_.size()) status_.begin_batch();
    for (size_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c];
        if (chain.plain) continue;
        Status::iterator next = status_.end();
        if (chain.first_above) chain.first_right = gap(where(chain.first)), next = remove(chain.first);
        if (chain.last_above) chain.last_right = gap(where(chain.last)), next = remove(chain.last);
        if (chain.first_above || chain.last_above) last_leaving = c, after_last_leaving = next;
        chain.beside = next == status_.end() ? nothing : next->edge;
        // Read once the row's edges have joined, if the run is the leftmost of its span.
        if (chain.beside != nothing) __builtin_prefetch(&edges_[chain.beside]);
    }
    status_.end_batch();
    chain_order_.clear();
    // Each edge joins the line in turn, beside one that left its point before it where many leave one point, which
    // takes two runs at least.
    const bool placed = 2 * chains_.size() >= min_joining_to_order && place_joining();
    size_t joined = 0;
    for (uint32_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c];
        if (chain.plain) {
            take_over_at(chain);
            continue;
        }
        if (!chain.first_above) placed ? join(joined++) : insert(chain.first);
        if (!chain.last_above) placed ? join(joined++) : insert(chain.last);
        chain_order_.push_back(c);
    }
    // The vertices come across the row, so these are mostly in order already. Of runs that begin at one place, which
    // comes first changes only the order in which contacts are told, and so in which their subpaths leave the line;
    // the line, the gaps and what leaves it stay as they are.
    sort_mostly_in_order(chain_order_, chain_order_aside_,
                         [&](uint32_t a, uint32_t b) { return chains_[a].left < chains_[b].left; });
    next_chain_ = 0;
    Status::iterator after = status_.end();  // where the last span ended
    // Each span of runs that lie over one another, from the leftmost of its runs: they come by where they begin.
    for (size_t i = 0, j = 0; i < chain_order_.size(); i = j) {
        const uint32_t c = chain_order_[i];
        const Chain& leftmost = chains_[c];
        int64_t right = leftmost.right;
        for (j = i + 1; j < chain_order_.size() && chains_[chain_order_[j]].left <= right; ++j)
            right = std::max<int64_t>(right, chains_[chain_order_[j]].right);
        const int64_t left = leftmost.left;
        // An edge that went onto the line at the leftmost run of the span lies at its left or right of it, and so
        // usually does the one that followed the run's last edge to leave.
        Status::iterator near = status_.end();
        if (!leftmost.first_above) {
            near = where(leftmost.first);
        } else if (!leftmost.last_above) {
            near = where(leftmost.last);
        } else if (c == last_leaving) {
            near = after_last_leaving;  // as in most rows, where one run ends: no record is read for it
        } else if (leftmost.beside != nothing && on_line(leftmost.beside)) {
            near = where(leftmost.beside);
        }
        after = first_at(i > 0, after, near, left);
        after = relabel(after, right);
    }
    for (const Chain& chain : chains_) {
        if (!chain.plain) chain_contacts(chain);
    }
    if (!horizontals_.empty()) vertices_on_horizontals();
    remove_taken_off();
}

// Where many edges join the line from one point of the row in no order of slope, as at the middle of a fan, each would
// take a search of the line. Ordered among themselves first, as the line orders them, each instead goes beside the
// nearest of those from its point that joined before it, a step from where that one lies, and the line comes out as
// it would: the same edges in the same order, each checked against the same neighbours as it joins. The edges of one
// point come one after another, as the row's vertices are ordered.
bool SubpathSweep::place_joining() {
    joining_.clear();
    // The runs of one vertex come one after another: the most edges that join from one vertex, of runs along no
    // horizontal edge.
    size_t most = 0, all = 0;
    for (size_t c = 0, from_point = 0; c < chains_.size(); ++c) {
        const Chain& chain = chains_[c];
        const size_t joining = chain.plain ? 0 : !chain.first_above + !chain.last_above;
        const bool same_point = c > 0 && chain.left == chain.right && chains_[c - 1].left == chain.left &&
                                chains_[c - 1].right == chain.left;
        from_point = same_point ? from_point + joining : chain.left == chain.right ? joining : 0;
        most = std::max(most, from_point);
        all += joining;
    }
    if (most < min_joining_to_order) return false;
    joining_.reserve(all);  // at once, so that a row of many takes no room twice while its list doubles
    for (const Chain& chain : chains_) {
        if (chain.plain) continue;
        if (!chain.first_above) joining_.push_back({.edge = chain.first, .after = false, .beside = nothing});
        if (!chain.last_above) joining_.push_back({.edge = chain.last, .after = false, .beside = nothing});
    }
    // The edges of one point come one after another, as the row's vertices are ordered, but for one at the end of a
    // run along a horizontal edge, which begins at that edge's other end: the runs of one point that come apart, where
    // they are not in order, are ordered together, so that each edge goes beside its nearest among all of them.
    joining_runs_.clear();
    bool any = false;
    for (uint32_t from = 0, to = 0; from < joining_.size(); from = to) {
        const FixedPoint top = ends(joining_[from].edge).first;
        for (to = from + 1; to < joining_.size() && ends(joining_[to].edge).first == top;) ++to;
        if (to - from < min_joining_to_order) continue;
        any = true;
        if (joins_in_order(from, to)) continue;
        // All begin on the row: each run by its x, as a number without sign, above its first, in one word.
        joining_runs_.push_back({uint64_t{static_cast<uint32_t>(top.x) ^ 0x80000000u} << 32 | from, to});
    }
    sort_mostly_in_order(joining_runs_, joining_runs_aside_,
                         [](const JoinRun& a, const JoinRun& b) { return a.at < b.at; });
    for (size_t from = 0, to = 0; from < joining_runs_.size(); from = to) {
        const uint64_t x = joining_runs_[from].at >> 32;
        for (to = from + 1; to < joining_runs_.size() && joining_runs_[to].at >> 32 == x;) ++to;
        place_from_one_point(std::span<const JoinRun>(joining_runs_).subspan(from, to - from));
    }
    return any;
}

// The bits of an edge's slope, in the order of the slopes: slopes are never -0 nor NaN.
uint64_t SubpathSweep::slope_key(double slope) {
    const uint64_t bits = std::bit_cast<uint64_t>(slope);
    return bits >> 63 ? ~bits : bits | uint64_t{1} << 63;
}

// Of two edges from one point whose slopes round to one number, which the line orders first.
bool SubpathSweep::before_from_one_point(const Slot& e, const Slot& f) {
    const Wide slope_e = Wide{int64_t{e.bottom.x} - e.top.x} * (int64_t{f.bottom.y} - f.top.y);
    const Wide slope_f = Wide{int64_t{f.bottom.x} - f.top.x} * (int64_t{e.bottom.y} - e.top.y);
    if (slope_e != slope_f) return slope_e < slope_f;
    return e.depth != f.depth ? e.depth < f.depth : e.edge < f.edge;
}

// Whether those of each side of a run of edges from one point come in order, as where a side runs up and down one
// line, so that each already goes beside the last of its side: the first few tell.
bool SubpathSweep::joins_in_order(uint32_t from, uint32_t to) {
    const uint32_t few = std::min(to - from, first_few_in_order);
    meter_.add(few);
    std::array<std::optional<Slot>, 2> last;
    std::array<uint64_t, 2> last_key = {0, 0};
    for (uint32_t i = from; i < from + few; ++i) {
        const Slot slot = slot_of(joining_[i].edge);
        const uint64_t key = slope_key(slot.slope);
        const bool side = slot.depth >> 31;
        std::optional<Slot>& previous = last[side];
        if (previous && !(last_key[side] < key || (last_key[side] == key && before_from_one_point(*previous, slot))))
            return false;
        previous = slot, last_key[side] = key;
    }
    return true;
}

// Of edges that join the line from one point, in turn, which each goes beside. Those of one point go by slope, and
// then exactly as the line orders them: by the bits of their slopes, and exactly where two round to one number. Each
// then leaves that order in turn from the last to join back, and its neighbours in what is left are the nearest of
// those that joined before it.
void SubpathSweep::place_from_one_point(std::span<const JoinRun> runs) {
    // The edges of the point's runs, one run after another: where each run begins among them, and of each of them,
    // its place in joining_.
    std::vector<uint32_t>& starts = joining_run_starts_;
    starts.clear();
    uint32_t n = 0;
    for (const JoinRun& run : runs) starts.push_back(n), n += run.to - static_cast<uint32_t>(run.at);
    const auto member = [&](uint32_t i) {
        const size_t g = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), i) - starts.begin()) - 1;
        return static_cast<uint32_t>(runs[g].at) + (i - starts[g]);
    };
    std::vector<JoinKey>& keys = joining_keys_;
    keys.clear();
    keys.reserve(n);
    for (const JoinRun& run : runs) {
        for (uint32_t j = static_cast<uint32_t>(run.at); j < run.to; ++j) {
            const uint64_t slope = slope_key(slot_of(joining_[j].edge).slope);
            keys.push_back(
                {static_cast<uint32_t>(slope >> 32), static_cast<uint32_t>(slope), static_cast<uint32_t>(keys.size())});
        }
    }
    meter_.add(n);
    sort_by_key_bits(
        keys, joining_spare_, 64, [](const JoinKey& k) { return k.slope(); }, [&](int) { meter_.add(n); });
    // Those whose slopes round to one number, with their slots, made again for them alone.
    std::vector<std::pair<Slot, JoinKey>>& tied = joining_tied_;
    const auto exactly = [](const std::pair<Slot, JoinKey>& a, const std::pair<Slot, JoinKey>& b) {
        return before_from_one_point(a.first, b.first);
    };
    for (uint32_t k = 0, end = 0; k < n; k = end) {
        for (end = k + 1; end < n && keys[end].slope() == keys[k].slope();) ++end;
        if (end - k < 2) continue;
        tied.clear();
        for (uint32_t t = k; t < end; ++t) tied.push_back({slot_of(joining_[member(keys[t].index)].edge), keys[t]});
        std::sort(tied.begin(), tied.end(), exactly);
        for (uint32_t t = k; t < end; ++t) keys[t] = tied[t - k].second;
        meter_.add((end - k) * static_cast<uint64_t>(std::bit_width(end - k)));
    }
    // In order, the slopes are done with: their halves hold the neighbours of each, and until an edge's turn, what it
    // goes beside holds its place in the order.
    for (uint32_t k = 0; k < n; ++k) {
        keys[k].slope_high = k - 1, keys[k].slope_low = k + 1;
        joining_[member(keys[k].index)].beside = k;
    }
    meter_.add(n);
    for (uint32_t i = n; i-- > 0;) {
        JoinPlace& place = joining_[member(i)];
        const uint32_t k = place.beside, l = keys[k].slope_high, r = keys[k].slope_low;
        place.beside = nothing;
        if (r < n) {
            place.beside = joining_[member(keys[r].index)].edge;
        } else if (l != UINT32_MAX) {
            place.beside = joining_[member(keys[l].index)].edge;
            place.after = true;
        }
        if (l != UINT32_MAX) keys[l].slope_low = r;
        if (r < n) keys[r].slope_high = l;
    }
}

// Runs of two subpaths along the row that lie over one another for some length touch: both leave the line before any
// gap of the row is worked out, so that subpaths that share a side, however many, cost no regions. Of each run that
// lies over one before it, the run of another subpath that reaches furthest is taken too. Subpaths that meet only at
// a point are left to the gaps, as a fan of them about one vertex is.
void SubpathSweep::take_off_meeting_runs() {
    meeting_.clear();
    for (const Chain& chain : chains_) {
        if (chain.left < chain.right) meeting_.push_back({chain.left, chain.right, chain.subpath});
    }
    const auto leftmost = [](const Horizontal& a, const Horizontal& b) { return a.left < b.left; };
    if (!std::is_sorted(meeting_.begin(), meeting_.end(), leftmost))
        std::sort(meeting_.begin(), meeting_.end(), leftmost);
    meter_.add(meeting_.size());
    // The furthest right of the runs so far, and the furthest of those of other subpaths than that one's.
    int64_t reach = INT64_MIN, other_reach = INT64_MIN;
    uint32_t owner = nothing, other_owner = nothing;
    for (const Horizontal& run : meeting_) {
        const uint32_t s = run.edge;  // here its subpath
        if (s != owner && owner != nothing && run.left < reach) add_contact(s, owner);
        if (s == owner && other_owner != nothing && run.left < other_reach) add_contact(s, other_owner);
        if (run.right > reach) {
            if (s != owner) other_reach = reach, other_owner = owner;
            reach = run.right, owner = s;
        } else if (s != owner && run.right > other_reach) {
            other_reach = run.right, other_owner = s;
        }
    }
    if (leaving_.empty()) return;
    remove_taken_off();
    std::erase_if(chains_, [&](const Chain& chain) { return off_[chain.subpath]; });
}

// A vertex of one subpath within a horizontal edge of another is a contact of the two, wherever the edges go.
void SubpathSweep::vertices_on_horizontals() {
    // A row whose runs and horizontal edges are all of one subpath holds no contact.
    const uint32_t one = edges_[horizontals_.front().edge].subpath;
    if (std::all_of(chains_.begin(), chains_.end(), [&](const Chain& chain) { return chain.subpath == one; }) &&
        std::all_of(horizontals_.begin(), horizontals_.end(),
                    [&](const Horizontal& h) { return edges_[h.edge].subpath == one; }))
        return;
    // The horizontal edges by where they begin, each with the furthest right that one of them up to it reaches.
    std::vector<Horizontal>& by_left = row_horizontals_;
    by_left = horizontals_;
    const auto leftmost = [](const Horizontal& a, const Horizontal& b) { return a.left < b.left; };
    if (!std::is_sorted(by_left.begin(), by_left.end(), leftmost)) std::sort(by_left.begin(), by_left.end(), leftmost);
    reaches_.resize(by_left.size());
    int64_t reach = INT64_MIN;
    for (size_t h = 0; h < by_left.size(); ++h) reaches_[h] = reach = std::max(reach, by_left[h].right);
    // The points come mostly across the row, so each is looked for in steps that double from where the last one was
    // found: the first horizontal edge that does not begin left of it.
    size_t found = 0;
    const auto within_one = [&](int64_t x) {
        const size_t n = by_left.size();
        const auto left_of_x = [&](size_t h) { return by_left[h].left < x; };
        size_t low = 0, high = n;  // where it lies, at most `high`
        if (found < n && left_of_x(found)) {
            low = found + 1;
            for (size_t step = 1;; step *= 2) {
                if (low + step - 1 >= n) break;
                if (!left_of_x(low + step - 1)) {
                    high = low + step - 1;
                    break;
                }
                low += step;
            }
        } else {
            high = found;
            for (size_t step = 1; high >= step; step *= 2) {
                if (left_of_x(high - step)) {
                    low = high - step + 1;
                    break;
                }
                high -= step;
            }
        }
        found = static_cast<size_t>(std::partition_point(by_left.begin() + static_cast<ptrdiff_t>(low),
                                                         by_left.begin() + static_cast<ptrdiff_t>(high),
                                                         [&](const Horizontal& h) { return h.left < x; }) -
                                    by_left.begin());
        return found != 0 && reaches_[found - 1] > x;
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
    // The horizontal edges that reach each point: those of subpaths still on the line are met until they are taken
    // off; of the others, only how many of each subpath reach the point is kept, by where they end.
    size_t next = 0;
    std::vector<Horizontal>& reaching = reaching_;
    reaching.clear();
    std::vector<std::pair<int64_t, uint32_t>>& gone = gone_reaching_;  // a heap, the nearest end on top
    const auto later = std::greater<std::pair<int64_t, uint32_t>>();
    if (gone_count_.size() != id_.size()) gone_count_.assign(id_.size(), 0);
    uint32_t gone_subpaths = 0;
    const auto gone_reaches = [&](const Horizontal& h) {
        const uint32_t other = edges_[h.edge].subpath;
        gone.push_back({h.right, other});
        std::push_heap(gone.begin(), gone.end(), later);
        gone_subpaths += gone_count_[other]++ == 0;
    };
    for (const auto& [x, subpath] : points_) {
        for (; next < by_left.size() && by_left[next].left < x; ++next) {
            if (off_[edges_[by_left[next].edge].subpath]) {
                gone_reaches(by_left[next]);
            } else {
                reaching.push_back(by_left[next]);
            }
        }
        while (!gone.empty() && gone.front().first <= x) {
            gone_subpaths -= --gone_count_[gone.front().second] == 0;
            std::pop_heap(gone.begin(), gone.end(), later);
            gone.pop_back();
        }
        size_t kept = 0;
        meter_.add(1 + reaching.size());
        for (const Horizontal& h : reaching) {
            if (h.right <= x) continue;
            const uint32_t other = edges_[h.edge].subpath;
            if (other != subpath) add_contact(subpath, other);
            if (off_[other]) {
                gone_reaches(h);
            } else {
                reaching[kept++] = h;
            }
        }
        reaching.resize(kept);
        if (gone_subpaths > 1 || (gone_subpaths == 1 && gone_count_[subpath] == 0)) add_contact(subpath, subpath);
    }
    meter_.add(gone.size());
    for (const auto& [right, other] : gone) gone_count_[other] = 0;
    gone.clear();
}

// Works out what the gaps hold to the right of the edges that crossed others, from the nearest on the left that
// has not.
void SubpathSweep::freshen(Status::iterator it) {
    // Only a swap leaves a gap stale: until then, no gap is read for it.
    if (!crossed_any_ || !stale(it)) return;
    Status::iterator first = it;
    while (first != status_.begin() && stale(std::prev(first))) --first;
    Region region = first == status_.begin() ? Region{} : gap(std::prev(first));
    for (;; ++first) {
        meter_.add(1);
        region = toggle(region, first->subpath);
        set_gap(first, region);
        if (first == it) return;
    }
}

// A run begins at a vertex that an edge reaches from another row.
void SubpathSweep::add_chain(const Vertex& v) {
    const uint32_t first = edge_before(v.edge);
    // The edge before it ends where it begins, whose record is at hand: the next after that one is not looked for.
    const Run in = {edges_[first].from, edges_[v.edge].from, edges_[first].subpath};
    if (in.from.y == in.to.y) return;
    const auto horizontals = static_cast<uint32_t>(horizontals_.size());
    int32_t left = in.to.x, right = left;
    uint32_t edge = v.edge;
    Run r = run_of(edge);
    for (; r.from.y == r.to.y; r = run_of(edge)) {
        left = std::min(left, r.to.x);
        right = std::max(right, r.to.x);
        if (r.from.x != r.to.x) horizontals_.push_back({std::min(r.from.x, r.to.x), std::max(r.from.x, r.to.x), edge});
        edge = edge_after(edge);
    }
    chains_.emplace_back(in.subpath, first, in.from.y < v.y, edge, r.to.y < v.y, left, right, horizontals,
                         static_cast<uint32_t>(horizontals_.size()));
}

// Each gap from the edge at the left of a span of the row to its right lies in what the gap before it lies in, with the
// subpath of the edge between them added or taken away. A subpath whose first edge this meets begins in the gap before
// it, inside the last subpath there that comes before it. An edge that runs on through the row crosses each horizontal
// edge above or below it. Returns the first edge beyond the span.
SubpathSweep::Status::iterator SubpathSweep::relabel(Status::iterator it, int64_t right) {
    active_.clear();
    const auto within = [&] { return it != status_.end() && compare_x(*it, right) <= 0; };
    bool through = within();
    // A span that no edge comes through, as where a subpath ends, works out no gap; and until edges have crossed, no
    // gap is left to work out, so the one on the left is not wanted either.
    if (!through && !crossed_any_) return it;
    Region region = left_of(it);
    for (; through; ++it, through = within()) {
        meter_.add(1);
        // A long span, as at the middle of a fan, walks edges that lie anywhere in memory: the node after the next is
        // asked for while this one is worked out.
        if (const Status::iterator next = std::next(it); next != status_.end()) Status::ask_for(std::next(next));
        const uint32_t subpath = it->subpath;
        if (!opened_[subpath]) {
            opened_[subpath] = true;
            ++opened_count_;
            top_region_[subpath] = region;
            if (it->top.y == y_) top_[subpath] = it->top, top_at_vertex_[subpath] = true;
            Members members(*this, region);
            uint32_t around = members.next();
            while (around != nothing && rank_[around] > rank_[subpath]) around = members.next();
            around_[subpath] = around;
        }
        region = toggle(region, subpath);
        set_gap(it, region);
        if (it->top.y < y_) cross_chains(it);
    }
    return it;
}

// The first edge on the line at x or right of it: a few steps from one left of it, if asked, as where the row's
// vertices come close together across it, or back from one near it, if any, where that one lies at x or right of it,
// or else a search.
SubpathSweep::Status::iterator SubpathSweep::first_at(bool walk, Status::iterator from, Status::iterator near,
                                                      int64_t x) {
    constexpr int steps = 4;
    if (walk) {
        Status::iterator it = from;
        for (int step = 0; step < steps; ++step, ++it) {
            if (it == status_.end() || compare_x(*it, x) >= 0) return it;
        }
    }
    if (near != status_.end() && compare_x(*near, x) >= 0) {
        Status::iterator it = near;
        for (int step = 0; step < steps; ++step) {
            if (it == status_.begin()) return it;
            const Status::iterator left = std::prev(it);
            if (compare_x(*left, x) < 0) return it;
            it = left;
        }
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
    const uint32_t subpath = it->subpath;
    size_t kept = 0;
    for (const uint32_t c : active_) {
        const Chain& chain = chains_[c];
        meter_.add(1 + chain.end - chain.horizontals);
        if (compare_x(*it, chain.right) > 0) continue;
        active_[kept++] = c;
        if (chain.subpath == subpath) continue;
        bool crossed = false;
        for (uint32_t h = chain.horizontals; h < chain.end && !crossed; ++h) {
            const Horizontal& across = horizontals_[h];
            crossed = compare_x(*it, across.left) > 0 && compare_x(*it, across.right) < 0;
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
        add_contact(chain.subpath, subpath);
    }
    active_.resize(kept);
}

// Where a subpath's run along the row comes between edges of others, the two are in contact.
void SubpathSweep::chain_contacts(const Chain& chain) {
    const Region first = chain.first_above ? chain.first_right : gap(where(chain.first));
    const Region last = chain.last_above ? chain.last_right : gap(where(chain.last));
    difference(first, last, [&](uint32_t other) {
        if (other != chain.subpath) add_contact(chain.subpath, other);
    });
}

// What the line keeps of an edge, whether it is there or not.
SubpathSweep::Slot SubpathSweep::slot_of(uint32_t edge) const {
    const Run r = run_of(edge);
    const bool down = r.to.y > r.from.y;
    const bool inside_right = down == left_down_[r.subpath];
    const uint32_t rank = rank_[r.subpath];
    const FixedPoint top = down ? r.from : r.to, bottom = down ? r.to : r.from;
    const double slope = line_slope(top, bottom);
    return {edge, inside_right ? 0x80000000 | rank : 0x7FFFFFFF - rank, top, bottom, slope, r.subpath};
}

SubpathSweep::Status::iterator SubpathSweep::insert(const Slot& slot, std::optional<Beside> beside) {
    meter_.add(1);
    const uint32_t edge = slot.edge;
    const bool inside_right = slot.depth >> 31;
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
    const auto near = [&] { return hint ? *hint : on_row ? rightmost_ : near_last(slot); };
    const Status::iterator it =
        beside ? status_.insert_beside(beside->at, beside->after, slot) : status_.insert(near(), slot);
    const Status::iterator next = next_on_line(it);
    const bool leftmost = it == status_.begin();
    const Status::iterator left = leftmost ? it : std::prev(it);
    if (!hint || (*hint != status_.end() && !before(slot, **hint))) hint = next;
    const bool after_rightmost = on_row && !leftmost && left == rightmost_;
    if (!on_row || after_rightmost || (!hint && next != rightmost_ && before(*rightmost_, slot))) rightmost_ = it;
    last_row_ = y_;
    last_edge_ = edge;
    set_where(edge, it);
    set_gap(it, {});
    if (!leftmost) check(left, it);
    check(it, next);
    return it;
}

// An edge that joins the line beside one that left its point before it, where it has one.
SubpathSweep::Status::iterator SubpathSweep::join(uint32_t joining) {
    const JoinPlace& place = joining_[joining];
    if (place.beside == nothing) return insert(place.edge);
    return insert(slot_of(place.edge), Beside{where(place.beside), place.after});
}

// Where an edge that begins on a new row may go: a step or two from the last edge to join the line, where that is
// still on it, since a fill's subpaths often begin near one another, or else anywhere, for the set to look.
SubpathSweep::Status::iterator SubpathSweep::near_last(const Slot& slot) {
    if (last_edge_ == nothing || !on_line(last_edge_)) return status_.end();
    constexpr int steps = 2;
    Status::iterator it = where(last_edge_);
    if (before(*it, slot)) {
        for (int step = 0; step < steps; ++step) {
            if (++it == status_.end() || before(slot, *it)) return it;
        }
    } else {
        for (int step = 0; step < steps && it != status_.begin(); ++step) {
            const Status::iterator left = std::prev(it);
            if (before(*left, slot)) return it;
            it = left;
        }
    }
    return status_.end();
}

// The edge below a vertex that nothing else comes through takes the place of the edge above it on the line, and what
// holds the gap to its right, since the edges beside it lie to either side of the vertex.
void SubpathSweep::take_over(uint32_t above, uint32_t below) {
    meter_.add(1);
    const Status::iterator it = where(above);
    const Slot slot = slot_of(below);
    it->edge = below;
    it->depth = slot.depth;
    it->top = slot.top;
    it->bottom = slot.bottom;
    it->slope = slot.slope;
    it->subpath = slot.subpath;
    where_[above] = 0;
    set_where(below, it);
    if (it != status_.begin()) check(std::prev(it), it);
    check(it, next_on_line(it));
}

SubpathSweep::Status::iterator SubpathSweep::remove(uint32_t edge) {
    meter_.add(1);
    const Status::iterator it = where(edge);
    where_[edge] = 0;
    // The edge before it is a step from its node, which the erase reads anyway, rather than from the next.
    const bool leftmost = it == status_.begin();
    const Status::iterator left = leftmost ? it : std::prev(it);
    const Status::iterator next = status_.erase(it);
    if (!leftmost && next != status_.end()) check(left, next);
    return next;
}

// Whether the edge and the next one come to cross before either ends, and on which row their order changes.
void SubpathSweep::check(Status::iterator left, Status::iterator right) {
    if (right == status_.end()) return;
    const int64_t last = std::min(left->bottom.y, right->bottom.y);
    // Most neighbours stay well apart down to where one ends: those go without what the exact test sets up, which is a
    // function of its own.
    const double left_x = left->top.x + static_cast<double>(last - left->top.y) * left->slope;
    const double right_x = right->top.x + static_cast<double>(last - right->top.y) * right->slope;
    if (left_x < right_x - 1) return;
    // Edges that both end on that row, as those that meet at their lower end, are in order there by their ends.
    if (left->bottom.y == right->bottom.y && left->bottom.x <= right->bottom.x) return;
    const auto queue_crossing = [this](Status::iterator left, Status::iterator right, int64_t last, double apart)
        __attribute__((noinline)) {
        // The edges of a subpath taken off all leave the line before the next crossing comes up, which would find them
        // gone: theirs are not kept.
        const uint32_t left_subpath = left->subpath, right_subpath = right->subpath;
        if (off_[left_subpath] || off_[right_subpath]) return;
        const std::optional<int64_t> row = row_out_of_order({left->top, left->bottom, left->slope},
                                                            {right->top, right->bottom, right->slope}, y_, last, apart);
        if (!row) return;
        crossings_.push({static_cast<int32_t>(*row), left->edge, right->edge, left_subpath, right_subpath});
        if (queued_.empty()) queued_.assign(id_.size(), 0), crossed_.assign(id_.size(), 0);
        ++queued_[left_subpath], ++queued_[right_subpath];
    };
    queue_crossing(left, right, last, left_x - right_x);
}

// Two edges that cross change places. The gap to the right of both stays as it was; the one between them lies in what
// the gap on the left lies in, with the subpath of the edge that now comes first added or taken away, which is worked
// out when it is wanted.
void SubpathSweep::swap(Status::iterator left, Status::iterator right) {
    meter_.add(1);
    std::swap(left->edge, right->edge);
    std::swap(left->depth, right->depth);
    std::swap(left->top, right->top);
    std::swap(left->bottom, right->bottom);
    std::swap(left->slope, right->slope);
    std::swap(left->subpath, right->subpath);
    set_where(left->edge, left);
    set_where(right->edge, right);
    stale(left) = true;
    crossed_any_ = true;
    if (left != status_.begin()) check(std::prev(left), left);
    check(right, next_on_line(right));
}

// The region with the subpath added or taken away. Its subpaths are those of the chain from its head, less or with its
// toggles, so the head may be any subpath. A subpath nested in the head becomes the head, and the head of a region with
// no toggles moves out along its chain. Otherwise the head becomes the smallest subpath of the new region, the subpath
// or the smallest left, and the toggles change by the chains between the old head and the new, so that what is nested
// in it later moves the head alone. Where those chains do not meet within as many steps as the region has toggles, the
// head moves along its own chain or stays, and the subpath leaves the toggles or joins them. Each toggle therefore
// takes time in proportion to the region's toggles, however deep the chains.
SubpathSweep::Region SubpathSweep::toggle_changes(Region region, uint32_t subpath) {
    const uint32_t head = region.head;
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
    meter_.add(region.count + path);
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

// Two subpaths that touch or cross leave the line, and what holds them, or what they hold, is settled pair by pair.
void SubpathSweep::add_contact(uint32_t a, uint32_t b) {
    for (const uint32_t s : {a, b}) {
        if (off_[s]) continue;
        off_[s] = true;
        ++off_count_;
        if (!queued_.empty()) queued_off_ += queued_[s];
        leaving_.push_back(s);
        if (!opened_[s]) unopened_.push_back(s);
    }
}

// Subpaths taken off on their top row before any of their edges joined the line, as where their top edges lie along
// one another: what holds the gap at the top of each is found where it lies among the edges on the line, so that of
// the subpaths on the line, those that hold its top are known as for the others.
void SubpathSweep::find_unopened_tops() {
    for (const uint32_t s : unopened_) {
        FixedPoint top = edges_[first_edge_[s]].from;
        for (size_t edge = first_edge_[s]; edge < first_edge_[s + 1]; ++edge) {
            const FixedPoint p = edges_[edge].from;
            if (p.y < top.y || (p.y == top.y && p.x < top.x)) top = p;
        }
        meter_.add(count_of(s) + std::bit_width(status_.size()));
        top_region_[s] = left_of(status_.lower_bound(Probe{top.x}));
        top_[s] = top, top_at_vertex_[s] = true;
    }
    unopened_.clear();
}

// The edges of the subpaths taken off leave the line, and those still to come never join it. The gaps beside them
// keep what they held: so of the subpaths taken off, a region tells nothing, and of the others, still all.
void SubpathSweep::remove_taken_off() {
    if (leaving_.empty()) return;
    for (const uint32_t s : leaving_) {
        meter_.add(count_of(s));
        for (size_t edge = first_edge_[s]; edge < first_edge_[s + 1]; ++edge) {
            if (on_line(static_cast<uint32_t>(edge))) remove(static_cast<uint32_t>(edge));
        }
    }
    leaving_.clear();
    if (crossings_.size() >= min_crossings_to_drop && queued_off_ >= crossings_.size()) drop_crossings_taken_off();
}

// At least half the crossings in the queue are of subpaths taken off: they go at once, rather than one at a time as
// they come up.
void SubpathSweep::drop_crossings_taken_off() {
    meter_.add(crossings_.size());
    crossings_.keep_only([&](const Crossing& c) {
        if (!off_[c.left_subpath] && !off_[c.right_subpath]) return true;
        --queued_[c.left_subpath], --queued_[c.right_subpath];
        return false;
    });
    queued_off_ = 0;
}

// Keeps only the toggles of the regions that are still wanted: those of the edges on the line and of the subpaths'
// tops, so that memory stays in proportion to what the line holds.
void SubpathSweep::compact_toggles() {
    std::vector<Region*> live;
    for (Status::iterator it = status_.begin(); it != status_.end(); ++it) live.push_back(&gap(it));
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
    meter_.add(live.size() + kept);
}

// Of the subpaths that stayed on the line, those in the region at the top of one that also stayed hold it, and the
// last of them that comes before it is the nearest. Of the subpaths taken off, whose regions tell nothing, each is
// tested that may hold it and comes after that one, from the nearest. A subpath taken off may lie across those in the
// region at its top, below, and may lie inside one that begins below its top, by the on-edge distance: for such a
// one, those of the region are tested from the nearest, and then every subpath that may hold it and comes after the
// nearest that does. Those that testing pairs settled are not searched again.
//
// A subpath on the line searches the tree of those taken off, or where they are many among all and many on the line
// search them, as in a clump of small squares, that of all, for those it marks as taken off, so that one tree is built
// in place of two. A subpath taken off searches the tree of all. But a subpath on the line that holds one taken off
// holds the other's top, as every vertex of it, inside or within the on-edge distance of an edge: inside, it is in the
// region there, which tells the truth of those on the line. So where the searches of those taken off so far meet so
// many on the line, each weighing one and its edges up to 255, that the rest would meet more, if they met as many, than
// indexing the edges of those on the line and building the tree of those taken off takes, as where rings about one
// middle hold the bounds of many small subpaths that none of them holds, those edges are indexed, and each of the
// rest searches the tree of those taken off, and of those on the line, the ones whose edges pass near its top.
//
// Where the searches in trees of bounds have met more than a few units for each edge and level, as where rings that
// touch one another about one middle hold the bounds of one another and of many small subpaths and none of them holds
// any, the rest of those searches are put off, and then placed together by trees of their tops, which each subpath
// that may hold them goes down by its edges, and by the searches, in turns.
std::vector<size_t> SubpathSweep::find_around(const std::vector<Outline>& subpaths, SubpathTests& tests,
                                              AroundSoFar so_far, BoundsTree* searched, bool by_tops) {
    // Where none was taken off, the region at each top tells all, and nothing is left to search: none of what the
    // searches read is built, and the chain from each subpath out is all on the line.
    if (std::find(off_.begin(), off_.end(), true) == off_.end()) {
        std::vector<size_t> around = std::move(so_far.around);
        around.resize(id_.size());
        for (uint32_t s = 0; s < id_.size(); ++s) {
            if (so_far.has(rank_[s], id_[s])) continue;
            around[id_[s]] = SIZE_MAX;
            if (flat_[s]) continue;
            Members members(*this, top_region_[s]);
            for (uint32_t m = members.next(); m != nothing; m = members.next()) {
                if (rank_[m] < rank_[s]) {
                    around[id_[s]] = id_[m];
                    break;
                }
            }
        }
        return around;
    }
    // The rows that the searches read, in two passes: one as the sweep numbers the subpaths, and one by rank.
    std::vector<uint32_t> by_rank(id_.size());
    std::vector<bool> flat(id_.size());
    size_t off_left = 0, on_left = 0;  // searches still to come, after the one under way
    size_t taken_off_count = 0;
    uint64_t on_line_edges = 0;
    for (uint32_t s = 0; s < id_.size(); ++s) {
        by_rank[rank_[s]] = s;
        flat[id_[s]] = flat_[s];
        taken_off_count += off_[s];
        if (!off_[s] && !flat_[s]) on_line_edges += count_of(s);
        if (so_far.has(rank_[s], id_[s]) || flat_[s]) continue;
        ++(off_[s] ? off_left : on_left);
    }
    // Where many were taken off, one tree of all, which marks them, serves the searches of both kinds: where many on
    // the line search too, or where the tree that testing pairs searched was never built, so that none is built
    // twice, as where most of the holes of a tall side cross one another and a few of them do not.
    const bool one_tree =
        4 * taken_off_count >= id_.size() && (4 * on_left >= id_.size() || !searched || !searched->built());
    // By rank: those taken off, where one tree is searched for them, the weights of those on the line, of each the
    // chain from it out less those taken off, and how many taken off come before it; and of each rank, and after the
    // last, how many come before that, so that where a search of those taken off begins is read, not searched for.
    std::vector<size_t> all, taken_off;  // as the fill numbers them, by rank
    taken_off.reserve(taken_off_count);
    std::vector<bool> off_by_rank(one_tree ? id_.size() : 0);
    std::vector<uint8_t> on_line_weights(on_line_edges != 0 ? id_.size() : 0);
    first_on_line_.resize(id_.size());
    std::vector<uint32_t> taken_off_before(id_.size()), taken_off_below(id_.size() + 1);
    uint32_t count = 0;
    for (uint32_t r = 0; r < id_.size(); ++r) {
        meter_.add(1);  // so that a stop is seen while a large fill's are gone through
        const uint32_t s = by_rank[r];
        const bool off = off_[s];
        all.push_back(id_[s]);
        if (off) taken_off.push_back(id_[s]);
        if (one_tree) off_by_rank[r] = off;
        if (on_line_edges != 0) on_line_weights[r] = off ? 0 : static_cast<uint8_t>(std::min(1 + count_of(s), 255u));
        first_on_line_[s] = !off ? s : around_[s] == nothing ? nothing : first_on_line_[around_[s]];
        taken_off_before[s] = taken_off_below[r] = count;
        count += off ? 1 : 0;
    }
    taken_off_below[id_.size()] = count;
    const auto position = [&](int64_t r) { return size_t{taken_off_below[static_cast<size_t>(r)]}; };
    std::optional<BoundsBySize> all_bounds;
    std::optional<BoundsTree> own_tree;
    if (!searched || one_tree) {
        all_bounds.emplace(subpaths, std::move(all), flat);
        if (one_tree)
            own_tree.emplace(subpaths, *all_bounds, off_left + on_left, off_by_rank);
        else
            own_tree.emplace(subpaths, *all_bounds, off_left);
    }
    BoundsTree& all_tree = own_tree ? *own_tree : *searched;
    std::optional<BoundsBySize> taken_off_bounds;
    std::optional<BoundsTree> taken_off_tree;
    const auto search_taken_off = [&](size_t searches) {
        if (taken_off_tree) return taken_off_tree->expect(searches);
        taken_off_bounds.emplace(subpaths, taken_off, flat);
        taken_off_tree.emplace(subpaths, *taken_off_bounds, searches);
    };
    if (!one_tree && !taken_off.empty()) search_taken_off(on_left);
    // What the searches of those taken off through the tree of all have met of those on the line, each weighing one
    // and its edges, or 255 at most, and where they turn.
    uint64_t off_work = 0, off_done = 0;
    const auto tree_work = [](uint64_t n) { return n * (2 * static_cast<uint64_t>(std::bit_width(n)) + 1); };
    const uint64_t off_until = index_work(on_line_edges) + tree_work(taken_off.size());
    std::optional<NearEdges> near;  // the edges of the subpaths on the line
    std::vector<uint32_t> near_ranks;
    enum Search { by_all, by_marks, by_taken_off, apart };
    const auto search_of = [&](uint32_t s) {
        if (off_[s]) return near && top_at_vertex_[s] ? apart : by_all;
        return one_tree ? by_marks : by_taken_off;
    };
    std::vector<size_t> around = std::move(so_far.around);
    around.resize(id_.size());
    // What the searches for those taken off have met, and where they turn: once that passes a few units for each edge
    // and level, the rest of them are put off, to be placed together by trees of their tops, in turns with the
    // searches.
    uint64_t searches_work = 0;
    const uint64_t edges = first_edge_.back();
    const uint64_t searches_until = tree_pair_work * edges * static_cast<uint64_t>(std::bit_width(edges));
    bool putting_off = by_tops;
    std::vector<TopsTree::Search> put_off_taken_off, put_off_any;  // of those taken off, and of all
    const auto put_off = [&](std::vector<TopsTree::Search>& searches, uint32_t s, uint32_t best) {
        searches.push_back({id_[s], static_cast<uint32_t>(rank(best) + 1), rank_[s]});
    };
    for (uint32_t s = 0; s < id_.size(); ++s) {
        // The subpaths lie in memory in another order: the bounds and vertices of the next few are asked for ahead, the
        // vertices once the bounds beside where they lie have come, and the bounds by size that their searches read
        // first.
        if (s + 4 < id_.size()) __builtin_prefetch(&subpaths[id_[s + 4]]);
        if (s + 2 < id_.size()) __builtin_prefetch(subpaths[id_[s + 2]].points.data());
        if (const uint32_t t = s + 2;
            t < id_.size() && !so_far.has(rank_[t], id_[t]) && !flat_[t] && !taken_off.empty()) {
            const Search search = search_of(t);
            if (search == by_all || search == by_marks)
                all_tree.ask_ahead(subpaths[id_[t]], rank_[t]);
            else
                taken_off_tree->ask_ahead(subpaths[id_[t]], taken_off_before[t]);
        }
        if (so_far.has(rank_[s], id_[s])) continue;
        around[id_[s]] = SIZE_MAX;
        if (flat_[s]) continue;
        uint32_t best = nothing;
        Members members(*this, top_region_[s]);
        for (uint32_t m = members.next(true); m != nothing; m = members.next(true)) {
            if (rank_[m] < rank_[s] && !off_[m] && (!off_[s] || tests.lies_inside(id_[s], id_[m], on_edge_distance))) {
                best = m;
                break;
            }
        }
        --(off_[s] ? off_left : on_left);
        // None taken off comes between the nearest found and this one: nothing is left to search.
        if (!off_[s] && position(rank(best) + 1) == taken_off_before[s]) {
            if (best != nothing) around[id_[s]] = id_[best];
            continue;
        }
        const LongRect& b = subpaths[id_[s]].bounds;
        size_t later = SIZE_MAX;
        const uint64_t searches_before = meter_.units();
        switch (search_of(s)) {
        case by_all:
            if (putting_off) {
                put_off(put_off_any, s, best);
                break;
            }
            if (on_line_weights.empty()) {
                later = all_tree.last_holding(id_[s], b, static_cast<size_t>(rank(best) + 1), rank_[s], tests);
            } else {
                later = all_tree.last_holding(id_[s], b, static_cast<size_t>(rank(best) + 1), rank_[s], tests,
                                              on_line_weights, off_work);
            }
            if (later != SIZE_MAX) best = by_rank[later];
            ++off_done;
            // Where the rest, met as those so far, would meet more than the turn takes.
            if (!near && !on_line_weights.empty() &&
                static_cast<unsigned __int128>(off_work) * off_left >=
                    static_cast<unsigned __int128>(off_until) * off_done) {
                std::vector<size_t> on_line;
                std::vector<FixedPoint> tops;
                for (const uint32_t t : by_rank) {
                    if (!off_[t] && !flat_[t]) on_line.push_back(id_[t]);
                    if (off_[t] && top_at_vertex_[t]) tops.push_back(top_[t]);
                }
                meter_.add(by_rank.size());
                near.emplace(subpaths, on_line, tops, meter_);
                search_taken_off(off_left);
            }
            break;
        case by_marks:
            if (putting_off) {
                put_off(put_off_taken_off, s, best);
                break;
            }
            later = all_tree.last_marked_holding(id_[s], b, static_cast<size_t>(rank(best) + 1), rank_[s], tests);
            if (later != SIZE_MAX) best = by_rank[later];
            break;
        case apart: {
            // Those on the line near its top, from the nearest, and then those taken off beyond them.
            near_ranks.clear();
            uint64_t met = 0;
            near->each_near(top_[s], on_edge_distance, met, [&](size_t t) {
                const uint32_t r = rank_[internal_[t]];
                if (int64_t{r} > rank(best) && r < rank_[s]) near_ranks.push_back(r);
            });
            meter_.add(met + near_ranks.size());
            std::sort(near_ranks.begin(), near_ranks.end(), std::greater<>());
            near_ranks.erase(std::unique(near_ranks.begin(), near_ranks.end()), near_ranks.end());
            for (const uint32_t r : near_ranks) {
                if (tests.lies_inside(id_[s], id_[by_rank[r]], on_edge_distance)) {
                    best = by_rank[r];
                    break;
                }
            }
            [[fallthrough]];
        }
        case by_taken_off:
            if (putting_off) {
                put_off(put_off_taken_off, s, best);
                break;
            }
            later = taken_off_tree->last_holding(id_[s], b, position(rank(best) + 1), taken_off_before[s], tests);
            if (later != SIZE_MAX) best = internal_[taken_off[later]];
            break;
        }
        searches_work += meter_.units() - searches_before;
        putting_off |= searches_work > searches_until;
        if (best != nothing) around[id_[s]] = id_[best];
    }
    if (put_off_taken_off.empty() && put_off_any.empty()) return around;
    // Those put off, by trees of their tops and by the searches in turns: the trees first, with twice what the searches
    // had met, then the searches with twice that, and so on, so that the two take no more than about four times what
    // the first to be done takes alone. A tree goes down the ranks, and a search looks only below what it has gone
    // through. Those that may be held by subpaths taken off alone, and those that may be held by any, go into trees of
    // their own, so that a subpath on the line goes down the second alone.
    std::vector<uint32_t> taken_off_holders(id_.size(), nothing), any_holders(id_.size(), nothing);
    for (uint32_t r = 0; r < id_.size(); ++r) {
        const uint32_t t = by_rank[r];
        if (flat_[t]) continue;
        any_holders[r] = id_[t];
        if (off_[t]) taken_off_holders[r] = id_[t];
    }
    meter_.add(id_.size());
    TopsTree taken_off_tops(subpaths, std::move(put_off_taken_off), meter_),
        any_tops(subpaths, std::move(put_off_any), meter_);
    size_t next_taken_off = 0, next_any = 0;  // the next to search, of each tree
    if (!taken_off_tops.searches().empty()) search_taken_off(taken_off_tops.searches().size());
    const auto twice = [](uint64_t budget) { return std::min(2 * budget, UINT64_MAX / 4); };
    const uint64_t first_budget =
        by_tops ? std::max<uint64_t>(edges, 1) : twice(std::max(searches_work, searches_until));
    for (uint64_t budget = first_budget;; budget = twice(budget)) {
        const bool gone =
            taken_off_tops.go_down(taken_off_holders, tests, budget) && any_tops.go_down(any_holders, tests, budget);
        if (gone) break;
        budget = twice(budget);
        const uint64_t stop_at = meter_.units() + budget;
        const auto search = [&](TopsTree& tops, size_t& next, bool only_taken_off) {
            for (; next < tops.searches().size() && meter_.units() <= stop_at; ++next) {
                if (tops.settled(next)) continue;
                const TopsTree::Search& search = tops.searches()[next];
                const uint32_t end = std::min(search.end, tops.next_rank());
                const LongRect& b = subpaths[search.subpath].bounds;
                uint32_t found = UINT32_MAX;
                if (only_taken_off) {
                    const size_t p = taken_off_tree->last_holding(search.subpath, b, position(search.first),
                                                                  position(std::max(end, search.first)), tests);
                    if (p != SIZE_MAX) found = rank_[internal_[taken_off[p]]];
                } else if (search.first < end) {
                    const size_t r = all_tree.last_holding(search.subpath, b, search.first, end, tests);
                    if (r != SIZE_MAX) found = static_cast<uint32_t>(r);
                }
                tops.settle(next, found);
            }
            return next == tops.searches().size();
        };
        if (search(taken_off_tops, next_taken_off, true) && search(any_tops, next_any, false)) break;
    }
    for (TopsTree* tops : {&taken_off_tops, &any_tops}) {
        for (const TopsTree::Search& search : tops->searches()) {
            if (search.found != UINT32_MAX) around[search.subpath] = id_[by_rank[search.found]];
        }
    }
    return around;
}

}  // namespace velloro

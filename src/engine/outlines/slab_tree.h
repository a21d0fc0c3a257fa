// Segments in the slabs between the rows of their ends: a tree of slabs over those rows, each node keeping the
// segments that span its slab in order across it, so that those that pass a point, or meet a segment, are found by
// halving. The tree works in axes of its own: `along` runs across the rows (y for a tree of rows, x for one of
// columns), and `across` along them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velloro {

struct AxisPoint {
    int64_t across = 0;
    int64_t along = 0;
};

// A place across, exactly: num / den, with den above zero.
struct AcrossRatio {
    __int128 num = 0;
    int64_t den = 1;
};

class SlabTree {
public:
    struct Segment {
        int32_t top_across, top_along, bottom_across, bottom_along;  // top_along < bottom_along
        uint32_t edge;                                               // of whoever made the tree
    };
    // A run of a node's entries, each a segment's index.
    using Entries = std::span<const uint32_t>;

    // What building takes, each entry sorted into place for each of the bits of their number, goes to `built`,
    // where given, in two parts as it is done: so that a stop is seen between them.
    explicit SlabTree(std::vector<Segment> segments, const std::function<void(uint64_t)>& built = {});

    const Segment& segment(uint32_t i) const { return segments_[i]; }
    // Whether an odd number of the segments reach the point's row, below their tops and down to their bottoms, and
    // pass it there strictly beyond it across: the rule of `edge_crosses_ray`, in the tree's axes.
    bool odd_beyond(AxisPoint p, uint64_t& met) const;
    // At most how many segments `odd_beyond` meets, wherever the point lies.
    uint64_t most_met_by_odd_beyond() const { return most_on_a_path_; }
    // Visits, a node's run at a time, at least every segment that reaches the point's row as `odd_beyond` counts them
    // and passes it there within `reach` across, until the visit returns true. A node whose segments cross inside its
    // slab, or that has few, has all of them visited.
    template <class Visit>
    bool any_across(AxisPoint p, int64_t reach, uint64_t& met, Visit&& visit) const;
    // Visits, a node's run at a time, at least every segment that has a point in common with the segment from a to b
    // strictly between the segment's own top and bottom rows, until the visit returns true.
    template <class Visit>
    bool any_meeting(AxisPoint a, AxisPoint b, uint64_t& met, Visit&& visit) const;
    // How many entries the nodes hold.
    size_t entries() const { return entries_.size(); }

private:
    // A node and its leaves, from first to last: its slab lies between rows_[first] and rows_[last + 1]. Nodes are
    // numbered depth first, so that the tree of n leaves has 2n - 1.
    struct Span {
        uint32_t node, first, last;
        uint32_t middle() const { return first + (last - first) / 2; }
        Span left() const { return {node + 1, first, middle()}; }
        Span right() const { return {node + 2 * (middle() - first + 1), middle() + 1, last}; }
    };
    Span root() const { return {0, 0, leaves_ - 1}; }
    // The leaf whose slab, below one row and down to the next, holds the row; -1 above the first slab, leaves_ below
    // the last.
    int64_t leaf_of(int64_t along) const;
    Entries entries_of(uint32_t node) const {
        return {entries_.data() + starts_[node], entries_.data() + starts_[node + 1]};
    }
    // Its entries are visited or counted one by one, not halved: few, or crossing inside the slab.
    bool walked(uint32_t node) const { return starts_[node + 1] - starts_[node] <= few || crossed_[node]; }
    static constexpr uint32_t few = 8;

    // The node of each leaf, by the leaf.
    void number_leaves(Span span, std::vector<uint32_t>& nodes) const;
    // Visits each node that makes up the leaves from first to last, each once.
    template <class Visit>
    void each_node_of(uint32_t first, uint32_t last, Visit visit) const;
    // An entry and the double of where its segment passes the middle of a slab.
    struct Placed {
        double across;
        uint32_t entry;
    };
    // Each node's entries in their order across it, which go to `built`, where given, as each node's are done.
    void order(Span span, std::vector<Placed>& placed, const std::function<void(uint64_t)>& built);
    uint64_t most_on_paths(Span span) const;
    // How many of the entries, in order across at the row, pass before the place across, or before or at it.
    size_t rank(Entries entries, int64_t along, AcrossRatio place, bool or_at, uint64_t& met) const;
    // Whether an odd number of the node's segments pass the point's row beyond it.
    bool odd_beyond_in(uint32_t node, AxisPoint p, uint64_t& met) const;
    // The run of a node's entries that may meet the part of the segment from a to b within its slab.
    Entries meeting_run(Span span, AxisPoint a, AxisPoint b, uint64_t& met) const;


    std::vector<Segment> segments_;
    std::vector<int32_t> rows_;     // of the segments' ends, each once, from the top
    uint32_t leaves_ = 0;           // slabs between the rows
    std::vector<uint32_t> starts_;  // where each node's entries begin, by node, and the end
    std::vector<uint32_t> entries_;
    std::vector<bool> crossed_;  // by node: two of its segments cross inside its slab
    // By node: it keeps segments. Most nodes keep none where most segments span one slab, and this tells them apart
    // without reading where their entries begin, which lie far apart for the nodes on one path.
    std::vector<bool> held_;
    uint64_t most_on_a_path_ = 0;
};

template <class Visit>
bool SlabTree::any_across(AxisPoint p, int64_t reach, uint64_t& met, Visit&& visit) const {
    const int64_t leaf = leaf_of(p.along);
    if (leaf < 0 || leaf >= leaves_) return false;
    for (Span span = root();; span = leaf <= span.middle() ? span.left() : span.right()) {
        if (held_[span.node]) {
            Entries run = entries_of(span.node);
            if (!walked(span.node)) {
                const size_t from = rank(run, p.along, {p.across - reach, 1}, false, met);
                run = run.subspan(from, rank(run, p.along, {p.across + reach, 1}, true, met) - from);
            }
            if (!run.empty() && visit(run)) return true;
        }
        if (span.first == span.last) return false;
    }
}

// The nodes whose slabs hold a row between those of a and b, each before those below it and the left before the
// right, from a stack no deeper than the tree, whose leaves are fewer than 2^32.
template <class Visit>
bool SlabTree::any_meeting(AxisPoint a, AxisPoint b, uint64_t& met, Visit&& visit) const {
    if (a.along > b.along) std::swap(a, b);
    const int64_t first = std::max<int64_t>(leaf_of(a.along), 0),
                  last = std::min<int64_t>(leaf_of(b.along), leaves_ - 1);
    if (first > last) return false;
    const auto meets = [&](const Span& span) { return span.first <= last && first <= span.last; };
    std::array<Span, 64> spans;
    size_t count = 0;
    spans[count++] = root();
    while (count > 0) {
        const Span span = spans[--count];
        if (held_[span.node]) {
            const Entries run = meeting_run(span, a, b, met);
            if (!run.empty() && visit(run)) return true;
        }
        if (span.first == span.last) continue;
        if (const Span right = span.right(); meets(right)) spans[count++] = right;
        if (const Span left = span.left(); meets(left)) spans[count++] = left;
    }
    return false;
}

}  // namespace velloro

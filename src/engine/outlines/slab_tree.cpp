#include "engine/outlines/slab_tree.h"

#include <bit>
#include <numeric>

#include "base/memory.h"
#include "engine/outlines/radix_sort.h"

namespace velloro {
namespace {

using Segment = SlabTree::Segment;

// Where the segment passes the row across, which lies between its top and bottom rows. The products stay below 2^67.
AcrossRatio across_at(const Segment& s, int64_t along) {
    const int64_t height = int64_t{s.bottom_along} - s.top_along;
    return {__int128{s.top_across} * height + __int128{along - s.top_along} * (int64_t{s.bottom_across} - s.top_across),
            height};
}

// The same at half the row given, so that the middle of two rows stays whole.
AcrossRatio across_at_half(const Segment& s, int64_t twice_along) {
    const int64_t height = int64_t{s.bottom_along} - s.top_along;
    return {__int128{s.top_across} * (2 * height) +
                __int128{twice_along - 2 * int64_t{s.top_along}} * (int64_t{s.bottom_across} - s.top_across),
            2 * height};
}

// Each product of a numerator below 2^69 and a denominator below 2^34 fits.
int compare(AcrossRatio a, AcrossRatio b) {
    const __int128 left = a.num * b.den, right = b.num * a.den;
    return (left > right) - (left < right);
}

// The same places in doubles, which tell most pairs apart without the exact products. Where the segment passes a row
// (or a half row) between its top and bottom: the difference of the rows, the segment's run across and its height are
// whole in doubles, and each of the product, the quotient, which is no further than the run, and the sum rounds by at
// most half a part in 2^52 of a value below 2^33, so the double lies within 2^-18 of a unit of the exact place. A ratio
// of a numerator below 2^69 and a place across below 2^33 is as near. So where two doubles lie further apart than
// `near`, the exact places are in the same order.
constexpr double near = 1.0 / 1024;

double across_near(const Segment& s, double along) {
    return s.top_across +
           (along - s.top_along) * (static_cast<double>(int64_t{s.bottom_across} - s.top_across) /
                                    static_cast<double>(int64_t{s.bottom_along} - s.top_along));
}

double ratio_near(AcrossRatio a) { return static_cast<double>(a.num) / static_cast<double>(a.den); }

// The sign of the first place less the second, given both and their doubles.
template <class Exact>
int compare_near(double a, double b, Exact exact) {
    if (a < b - near) return -1;
    if (a > b + near) return 1;
    return exact();
}

// Where the segment passes the row, less a whole place across, times the segment's height: its sign is exact, with no
// division. The row lies between the segment's top and bottom rows, and a place beyond every segment's is brought to
// just beyond them, which changes no sign: so each product stays below 2^65.
__int128 beyond_whole(const Segment& s, int64_t along, int64_t place) {
    const int64_t near_place = std::clamp<int64_t>(place, int64_t{INT32_MIN} - 1, int64_t{INT32_MAX} + 1);
    return __int128{s.top_across - near_place} * (int64_t{s.bottom_along} - s.top_along) +
           __int128{along - s.top_along} * (int64_t{s.bottom_across} - s.top_across);
}

// How many of the entries, in order across at the row, pass before a place, or before or at it, as `passes` tells of
// each segment: halving, one step counted in the meter for each segment read.
template <class Passes>
size_t rank_by(const std::vector<Segment>& segments, SlabTree::Entries entries, uint64_t& met, Passes passes) {
    size_t before = 0, count = entries.size();
    while (count > 0) {
        const size_t half = count / 2;
        ++met;
        if (passes(segments[entries[before + half]])) {
            before += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return before;
}

}  // namespace

SlabTree::SlabTree(std::vector<Segment> segments, const std::function<void(uint64_t)>& built)
    : segments_(std::move(segments)) {
    // Each end by its number, twice the segment's index and one more for the bottom, sorted by row: so one sort
    // gives the rows and the row of each end.
    const auto count = static_cast<uint32_t>(segments_.size());
    const auto along_of = [&](uint32_t end) {
        const Segment& s = segments_[end / 2];
        return end % 2 == 0 ? s.top_along : s.bottom_along;
    };
    std::vector<uint32_t> ends(2 * size_t{count}), row_of_end;
    std::iota(ends.begin(), ends.end(), 0u);
    sort_by_key_bits(ends, row_of_end, 32,
                     [&](uint32_t end) { return static_cast<uint32_t>(along_of(end)) ^ 0x80000000u; });
    for (const uint32_t end : ends) {
        const int32_t along = along_of(end);
        if (rows_.empty() || rows_.back() != along) rows_.push_back(along);
        row_of_end[end] = static_cast<uint32_t>(rows_.size() - 1);
    }
    give_back(ends);
    rows_.shrink_to_fit();
    if (rows_.size() < 2) return;
    leaves_ = static_cast<uint32_t>(rows_.size() - 1);
    const size_t nodes = 2 * size_t{leaves_} - 1;
    // Each segment goes to the nodes that make up the leaves from its top row to its bottom one: counted, then listed.
    // Most span one leaf, whose node is looked up rather than found from the root.
    std::vector<uint32_t> leaf_nodes(leaves_);
    number_leaves(root(), leaf_nodes);
    const auto each_node_of_segment = [&](uint32_t i, auto visit) {
        const uint32_t first = row_of_end[2 * i], last = row_of_end[2 * i + 1] - 1;
        if (first == last) {
            visit(leaf_nodes[first]);
        } else {
            each_node_of(first, last, visit);
        }
    };
    starts_.assign(nodes + 1, 0);
    for (uint32_t i = 0; i < count; ++i) each_node_of_segment(i, [&](uint32_t node) { ++starts_[node + 1]; });
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    entries_.resize(starts_.back());
    std::vector<uint32_t> filled(starts_.begin(), starts_.end() - 1);
    for (uint32_t i = 0; i < count; ++i) each_node_of_segment(i, [&](uint32_t node) { entries_[filled[node]++] = i; });
    // A unit for each entry listed, another as it is put in order in its node, and the rest once all are.
    const uint64_t listed = entries_.size(), work = listed * static_cast<uint64_t>(std::bit_width(listed));
    if (built) built(listed);
    held_.resize(nodes);
    for (size_t node = 0; node < nodes; ++node) held_[node] = starts_[node + 1] != starts_[node];
    crossed_.assign(nodes, false);
    std::vector<Placed> placed;
    // Of a single entry, the listing is all of it.
    const bool each_node = listed >= 2;
    order(root(), placed, each_node ? built : std::function<void(uint64_t)>());
    most_on_a_path_ = most_on_paths(root());
    if (built) built(work - (each_node ? 2 * listed : listed));
}

int64_t SlabTree::leaf_of(int64_t along) const {
    return (std::lower_bound(rows_.begin(), rows_.end(), along) - rows_.begin()) - 1;
}

void SlabTree::number_leaves(Span span, std::vector<uint32_t>& nodes) const {
    if (span.first == span.last) {
        nodes[span.first] = span.node;
        return;
    }
    number_leaves(span.left(), nodes);
    number_leaves(span.right(), nodes);
}

// Down to the node that splits the leaves, if none holds just them, and from there down each side to its end, taking
// on the way each child that lies wholly within.
template <class Visit>
void SlabTree::each_node_of(uint32_t first, uint32_t last, Visit visit) const {
    Span span = root();
    while (first > span.first || span.last > last) {
        const uint32_t middle = span.middle();
        if (last <= middle) {
            span = span.left();
        } else if (first > middle) {
            span = span.right();
        } else {
            for (Span side = span.left();; side = first > side.middle() ? side.right() : side.left()) {
                if (first <= side.first) {
                    visit(side.node);
                    break;
                }
                if (first <= side.middle()) visit(side.right().node);
            }
            for (Span side = span.right();; side = last <= side.middle() ? side.left() : side.right()) {
                if (side.last <= last) {
                    visit(side.node);
                    break;
                }
                if (last > side.middle()) visit(side.left().node);
            }
            return;
        }
    }
    visit(span.node);
}

// Segments that span a slab and do not cross inside it keep one order across it, from its top row down to its bottom
// one: the difference of two of them across is a linear function of the row, which has one sign, or none, inside the
// slab. So they go by where they pass its middle, and where two neighbours in that order are out of order at its top
// or at its bottom, they cross inside it.
// Each entry is sorted with the double of its place, which decides the order of most pairs.
void SlabTree::order(Span span, std::vector<Placed>& placed, const std::function<void(uint64_t)>& built) {
    const auto first = entries_.begin() + starts_[span.node], last = entries_.begin() + starts_[span.node + 1];
    if (last - first > few) {
        const int64_t top = rows_[span.first], bottom = rows_[span.last + 1];
        const double middle = static_cast<double>(top + bottom) / 2;
        placed.clear();
        for (auto i = first; i != last; ++i) placed.push_back({across_near(segments_[*i], middle), *i});
        std::sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
            return compare_near(a.across, b.across, [&] {
                       return compare(across_at_half(segments_[a.entry], top + bottom),
                                      across_at_half(segments_[b.entry], top + bottom));
                   }) < 0;
        });
        std::transform(placed.begin(), placed.end(), first, [](const Placed& p) { return p.entry; });
        const auto beyond = [&](const Segment& s, const Segment& t, int64_t along) {
            return compare_near(across_near(s, static_cast<double>(along)), across_near(t, static_cast<double>(along)),
                                [&] { return compare(across_at(s, along), across_at(t, along)); }) > 0;
        };
        for (auto i = first; i + 1 != last && !crossed_[span.node]; ++i) {
            const Segment &s = segments_[*i], &t = segments_[*(i + 1)];
            crossed_[span.node] = beyond(s, t, top) || beyond(s, t, bottom);
        }
    }
    if (built && first != last) built(static_cast<uint64_t>(last - first));
    if (span.first == span.last) return;
    order(span.left(), placed, built);
    order(span.right(), placed, built);
}

uint64_t SlabTree::most_on_paths(Span span) const {
    const uint64_t size = starts_[span.node + 1] - starts_[span.node];
    const uint64_t own = walked(span.node) ? size : static_cast<uint64_t>(std::bit_width(size));
    return own + (span.first == span.last ? 0 : std::max(most_on_paths(span.left()), most_on_paths(span.right())));
}

size_t SlabTree::rank(Entries entries, int64_t along, AcrossRatio place, bool or_at, uint64_t& met) const {
    // A whole place, as a point's, is compared exactly at once, with no division.
    if (place.den == 1 && place.num >= INT64_MIN && place.num <= INT64_MAX) {
        const auto whole = static_cast<int64_t>(place.num);
        return rank_by(segments_, entries, met,
                       [&](const Segment& s) { return beyond_whole(s, along, whole) - int{or_at} < 0; });
    }
    const double place_near = ratio_near(place), along_near = static_cast<double>(along);
    return rank_by(segments_, entries, met, [&](const Segment& s) {
        const int side =
            compare_near(across_near(s, along_near), place_near, [&] { return compare(across_at(s, along), place); });
        return side < 0 || (or_at && side == 0);
    });
}

bool SlabTree::odd_beyond(AxisPoint p, uint64_t& met) const {
    const int64_t leaf = leaf_of(p.along);
    if (leaf < 0 || leaf >= leaves_) return false;
    bool odd = false;
    for (Span span = root();; span = leaf <= span.middle() ? span.left() : span.right()) {
        if (held_[span.node]) odd ^= odd_beyond_in(span.node, p, met);
        if (span.first == span.last) return odd;
    }
}

bool SlabTree::odd_beyond_in(uint32_t node, AxisPoint p, uint64_t& met) const {
    const Entries entries = entries_of(node);
    if (!walked(node)) return ((entries.size() - rank(entries, p.along, {p.across, 1}, true, met)) & 1) != 0;
    bool odd = false;
    for (const uint32_t i : entries) odd ^= beyond_whole(segments_[i], p.along, p.across) > 0;
    met += entries.size();
    return odd;
}

// Where the segment from a to b, which runs down, meets a segment of the node, the difference of the two across has
// a zero between the rows where its part in the slab begins and ends: so at one end the segment of the node passes
// before or at it, and at the other after or at it, and lies between the ranks of those ends.
SlabTree::Entries SlabTree::meeting_run(Span span, AxisPoint a, AxisPoint b, uint64_t& met) const {
    const Entries entries = entries_of(span.node);
    if (entries.empty() || walked(span.node)) return entries;
    const int64_t from = std::max<int64_t>(a.along, rows_[span.first]);
    const int64_t to = std::min<int64_t>(b.along, rows_[span.last + 1]);
    if (from > to) return {};
    const int64_t height = b.along - a.along;
    const auto place = [&](int64_t along, const AxisPoint& end) -> AcrossRatio {
        if (height == 0) return {end.across, 1};
        return {__int128{a.across} * height + __int128{along - a.along} * (b.across - a.across), height};
    };
    const AcrossRatio top = place(from, a), bottom = place(to, b);
    const size_t first = std::min(rank(entries, from, top, false, met), rank(entries, to, bottom, false, met));
    const size_t last = std::max(rank(entries, from, top, true, met), rank(entries, to, bottom, true, met));
    return entries.subspan(first, last - first);
}

}  // namespace velloro

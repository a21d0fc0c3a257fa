#include "engine/outlines/bounds_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <numeric>
#include <span>
#include <type_traits>

#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

// Bounds in a leaf, read one after another.
constexpr uint32_t leaf_size = 8;
static_assert(leaf_size <= 32, "a leaf's bounds kept to test are marked in 32 bits");
// What each of seven levels splits by, in turn, of the keys of a bound: the top, the left, the widest spread of the
// sides and the extents, the bottom, the right, the widest again, and the place in size.
constexpr int widest_key = 9, place_key = 8;
constexpr std::array<int, 7> schedule{0, 1, widest_key, 2, 3, widest_key, place_key};
// How much more the spread of the extents counts than that of the sides, in choosing the widest. Long bounds at all
// angles over a fill spread their sides about twice as far as their extents, yet a split by a side passes over half
// the bounds only where the subpath lies beyond the middle, and one by an extent passes over those of other angles.
constexpr int64_t extent_weight = 2;
// Bounds nearest to those asked for that are read one after another, before any others.
constexpr size_t nearest = 32;
constexpr uint32_t bound_item = uint32_t{1} << 31;
// How far the diagonals are widened: beyond any point within the on-edge distance, either way.
constexpr int64_t diagonal_reach = 2 * on_edge_distance;

// Halved and rounded outwards: the least down, the greatest up, within 32 bits.
int32_t half_down(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v >> 1, INT32_MIN, INT32_MAX)); }
int32_t half_up(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>((v + 1) >> 1, INT32_MIN, INT32_MAX)); }

// Puts the k-th least of the values in its place, the lesser before it and the greater after, as nth_element does, but
// with no branch on each comparison: where the values come in no order, as the keys of bounds do, such a branch is
// guessed wrong about half the time. Each pivot is the middle of three. After a few rounds, which mostly leave a small
// part of the values, the rest goes to nth_element: so however the pivots fall, the rounds read each value no more
// than those few times, and a split costs in proportion to its values, as the tree's work counts it.
void select(std::span<uint64_t> v, size_t k) {
    constexpr int rounds_without_branches = 6;
    size_t low = 0, high = v.size();
    for (int rounds = rounds_without_branches; high - low > 16 && rounds > 0; --rounds) {
        uint64_t &a = v[low], &b = v[low + (high - low) / 2], &c = v[high - 1];
        if (a > b) std::swap(a, b);
        if (b > c) std::swap(b, c);
        if (a > b) std::swap(a, b);
        std::swap(b, c);  // the middle of the three to the end, as the pivot
        const uint64_t pivot = c;
        size_t lesser = low;
        for (size_t i = low; i < high - 1; ++i) {
            const uint64_t value = v[i];
            const bool less = value < pivot;
            v[i] = v[lesser], v[lesser] = value, lesser += less;
        }
        std::swap(v[lesser], v[high - 1]);
        if (lesser == k) return;
        if (k < lesser)
            high = lesser;
        else
            low = lesser + 1;
    }
    std::nth_element(v.begin() + low, v.begin() + k, v.begin() + high);
}

}  // namespace

BoundsTree::Extents BoundsTree::greatest(const Extents& a, const Extents& b) {
    return {std::max(a.across, b.across), std::max(a.down, b.down), std::max(a.across_sum, b.across_sum),
            std::max(a.across_difference, b.across_difference)};
}

BoundsTree::BoundsTree(const std::vector<Outline>& subpaths, const BoundsBySize& bounds, size_t searches)
    : subpaths_(subpaths), bounds_(bounds), searches_(searches) {}

BoundsTree::BoundsTree(const std::vector<Outline>& subpaths, const BoundsBySize& bounds, size_t searches,
                       const std::vector<bool>& marked)
    : subpaths_(subpaths), bounds_(bounds), searches_(searches), marked_(&marked) {}

void BoundsTree::Box::take_in(const Box& b) {
    top = std::min(top, b.top), left = std::min(left, b.left);
    bottom = std::max(bottom, b.bottom), right = std::max(right, b.right);
    sum_low = std::min(sum_low, b.sum_low), sum_high = std::max(sum_high, b.sum_high);
    difference_low = std::min(difference_low, b.difference_low);
    difference_high = std::max(difference_high, b.difference_high);
}

// With a negative reach, each greatest is at least that far beyond the least, and each least that far short of the
// greatest: what holds a point of the subpath reaches that far beyond it, widened.
void BoundsTree::set_diagonals(Box& box, const Outline& subpath, int64_t reach) {
    int64_t sum_low = INT64_MAX, sum_high = INT64_MIN, difference_low = INT64_MAX, difference_high = INT64_MIN;
    for (int i = 0; i < subpath.count(); ++i) {
        const int64_t x = subpath.points[i].x, y = subpath.points[i].y;
        sum_low = std::min(sum_low, x + y), sum_high = std::max(sum_high, x + y);
        difference_low = std::min(difference_low, x - y), difference_high = std::max(difference_high, x - y);
    }
    if (reach >= 0) {
        box.sum_low = half_down(sum_low - reach), box.sum_high = half_up(sum_high + reach);
        box.difference_low = half_down(difference_low - reach), box.difference_high = half_up(difference_high + reach);
    } else {
        box.sum_low = half_down(std::min(sum_low, sum_high + reach));
        box.sum_high = half_up(std::max(sum_high, sum_low - reach));
        box.difference_low = half_down(std::min(difference_low, difference_high + reach));
        box.difference_high = half_up(std::max(difference_high, difference_low - reach));
    }
}

BoundsTree::Extents BoundsTree::extents_of(const Box& box) {
    const auto extent = [](int64_t low, int64_t high) {
        return static_cast<int32_t>(std::clamp<int64_t>(high - low, INT32_MIN, INT32_MAX));
    };
    return {extent(box.left, box.right), extent(box.top, box.bottom), extent(box.sum_low, box.sum_high),
            extent(box.difference_low, box.difference_high)};
}

void BoundsTree::build(NestingWork& meter, uint64_t work) {
    built_ = true;
    SaidWork said(meter, work);
    bounds_.work_out_to(bounds_.size());
    // The subpaths lie in memory in another order than by size: each is asked for a few ahead, and its vertices, the
    // last of them too, as a few may lie across two lines.
    constexpr size_t ahead = 8;
    entries_.reserve(bounds_.size());
    for (size_t k = 0; k < bounds_.size(); ++k) {
        if (k + 2 * ahead < bounds_.size()) __builtin_prefetch(&subpaths_[bounds_.listed(k + 2 * ahead)]);
        if (k + ahead < bounds_.size()) {
            const std::vector<FixedPoint>& points = subpaths_[bounds_.listed(k + ahead)].points;
            if (!points.empty()) __builtin_prefetch(points.data()), __builtin_prefetch(&points.back());
        }
        const LongRect w = bounds_.widened(k);
        if (w.top > w.bottom) continue;
        const Outline& subpath = subpaths_[bounds_.listed(k)];
        meter.add(static_cast<uint64_t>(subpath.count()));
        Entry& entry = entries_.emplace_back(Entry{{.top = w.top, .left = w.left, .bottom = w.bottom, .right = w.right},
                                                   uint32_t(k),
                                                   static_cast<uint32_t>(bounds_.listed(k))});
        set_diagonals(entry.box, subpath, diagonal_reach);
    }
    if (entries_.empty()) {
        said.add_rest();
        return;
    }
    nodes_.reserve(entries_.size() / 2 + 3);
    Splitting splitting;
    // Each row written before it is read, with no nought first.
    for (std::unique_ptr<int32_t[]>& key : splitting.keys)
        key = std::make_unique_for_overwrite<int32_t[]>(entries_.size());
    for (std::unique_ptr<uint32_t[]>& row : splitting.entries)
        row = std::make_unique_for_overwrite<uint32_t[]>(entries_.size());
    splitting.order = std::make_unique_for_overwrite<uint64_t[]>(entries_.size());
    uint32_t* const ordered_entries = splitting.entries[0].get();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Box& box = entries_[i].box;
        const Extents e = extents_of(box);
        std::array<std::unique_ptr<int32_t[]>, key_count>& keys = splitting.keys;
        keys[0][i] = box.top, keys[1][i] = box.left, keys[2][i] = box.bottom, keys[3][i] = box.right;
        keys[4][i] = e.down, keys[5][i] = e.across, keys[6][i] = e.across_sum, keys[7][i] = e.across_difference;
        keys[place_key][i] = static_cast<int32_t>(entries_[i].place);
        ordered_entries[i] = i;
    }
    nodes_.emplace_back(), nodes_.emplace_back();
    build(splitting, said, 0, 0, static_cast<uint32_t>(entries_.size()), 0);
    // Of what the building sorted, only the order is wanted, and the rest goes before the entries are put in it.
    const std::unique_ptr<uint32_t[]> order = std::move(splitting.entries[0]);
    splitting = {};
    // Each written once, with no nought first.
    std::vector<Entry> ordered;
    ordered.reserve(entries_.size());
    // The passes below count a unit for each entry or node, a block at a time.
    constexpr uint32_t block = 1 << 16;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        ordered.push_back(entries_[order[i]]);
        if (i % block == block - 1) said.add(block);
    }
    entries_ = std::move(ordered);
    // Each node's children come after it.
    for (size_t n = nodes_.size(); n-- > 0;) {
        if (n != 1) take_in_below(nodes_[n]);
        if (n % block == 0) said.add(block);
    }
    if (!marked_) {
        said.add_rest();
        return;
    }
    marked_places_.assign(nodes_.size(), {UINT32_MAX, 0});
    for (size_t n = nodes_.size(); n-- > 0;) {
        if (n % block == 0) said.add(block);
        if (n == 1) continue;
        const Node& node = nodes_[n];
        std::array<uint32_t, 2>& places = marked_places_[n];
        const auto take_in = [&places](const std::array<uint32_t, 2>& p) {
            places = {std::min(places[0], p[0]), std::max(places[1], p[1])};
        };
        if (node.count == 0) {
            take_in(marked_places_[node.first]), take_in(marked_places_[node.first + 1]);
            continue;
        }
        for (uint32_t i = node.first; i < node.first + node.count; ++i) {
            if ((*marked_)[entries_[i].place]) take_in({entries_[i].place, entries_[i].place});
        }
    }
    said.add_rest();
}

// Lays out the node for the bounds from `begin` to before `end`, splitting them at the middle of the level's key; of
// the widest spread, where the bounds are all of one size, as in a clump of small squares, they are split by where
// they lie, and where they lie over one another, as strips through one centre, by their extents, which tell their
// angles apart.
void BoundsTree::build(Splitting& splitting, SaidWork& said, uint32_t node, uint32_t begin, uint32_t end, int level) {
    said.add(end - begin);
    const uint32_t* const entries = splitting.entries[level % 2].get();
    if (end - begin <= leaf_size) {
        nodes_[node].first = begin, nodes_[node].count = end - begin;
        // By place, the greatest first: the entries lie by place, so by their numbers, each one more than it, above
        // the noughts that fill the leaf out to its size. They are sorted by a fixed network of the greater and the
        // lesser of two, with no branch: they come in no order, so a branch on each comparison is often guessed wrong.
        // Pairs of places, the greater of each two put first.
        constexpr std::array<uint8_t, 38> network{0, 2, 1, 3, 4, 6, 5, 7, 0, 4, 1, 5, 2, 6, 3, 7, 0, 1, 2,
                                                  3, 4, 5, 6, 7, 2, 4, 3, 5, 1, 4, 3, 6, 1, 2, 3, 4, 5, 6};
        static_assert(leaf_size == 8, "the network sorts eight");
        std::array<uint32_t, leaf_size> leaf{};
        for (uint32_t i = begin; i < end; ++i) leaf[i - begin] = entries[i] + 1;
#pragma GCC unroll 19
        for (size_t n = 0; n < network.size(); n += 2) {
            const uint32_t a = network[n], b = network[n + 1];
            const uint32_t greater = std::max(leaf[a], leaf[b]), lesser = std::min(leaf[a], leaf[b]);
            leaf[a] = greater, leaf[b] = lesser;
        }
        for (uint32_t i = begin; i < end; ++i) splitting.entries[0][i] = leaf[i - begin] - 1;
        return;
    }
    const uint32_t middle = begin + (end - begin) / 2;
    int split = schedule[level % schedule.size()];
    if (split == widest_key) {
        int64_t widest = -1;
        // Four keys in each pass, so that each entry's number is read twice, not eight times.
        for (int k = 0; k < 8; k += 4) {
            const int32_t *a = splitting.keys[k].get(), *b = splitting.keys[k + 1].get();
            const int32_t *c = splitting.keys[k + 2].get(), *d = splitting.keys[k + 3].get();
            std::array<int32_t, 4> low{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
            std::array<int32_t, 4> high{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
            for (uint32_t i = begin; i < end; ++i) {
                const uint32_t e = entries[i];
                low[0] = std::min(low[0], a[e]), high[0] = std::max(high[0], a[e]);
                low[1] = std::min(low[1], b[e]), high[1] = std::max(high[1], b[e]);
                low[2] = std::min(low[2], c[e]), high[2] = std::max(high[2], c[e]);
                low[3] = std::min(low[3], d[e]), high[3] = std::max(high[3], d[e]);
            }
            for (int j = 0; j < 4; ++j) {
                const int64_t spread = (int64_t{high[j]} - low[j]) * (k < 4 ? 1 : extent_weight);
                if (spread > widest) widest = spread, split = k + j;
            }
        }
    }
    // Each key, as a number without sign, above the bound's place among these, which tells equal keys apart.
    const std::span<uint64_t> order(splitting.order.get(), end - begin);
    const int32_t* const key = splitting.keys[split].get();
    for (uint32_t i = begin; i < end; ++i)
        order[i - begin] = uint64_t{static_cast<uint32_t>(key[entries[i]]) ^ 0x80000000u} << 32 | (i - begin);
    select(order, middle - begin);
    uint32_t* const moved = splitting.entries[(level + 1) % 2].get();
    for (uint32_t i = 0; i < end - begin; ++i) moved[begin + i] = entries[begin + static_cast<uint32_t>(order[i])];
    const auto children = static_cast<uint32_t>(nodes_.size());
    nodes_[node].first = children, nodes_[node].count = 0;
    nodes_.emplace_back(), nodes_.emplace_back();
    build(splitting, said, children, begin, middle, level + 1);
    build(splitting, said, children + 1, middle, end, level + 1);
}

void BoundsTree::take_in_below(Node& node) const {
    const auto take_in = [&node](const Box& box, const Extents& extents, uint32_t low, uint32_t high) {
        node.box.take_in(box), node.extents = greatest(node.extents, extents);
        node.low = std::min(node.low, low), node.high = std::max(node.high, high);
    };
    if (node.count == 0) {
        const Node &low = nodes_[node.first], &high = nodes_[node.first + 1];
        node.box = low.box, node.extents = low.extents, node.low = low.low, node.high = low.high;
        take_in(high.box, high.extents, high.low, high.high);
        return;
    }
    const Entry& first = entries_[node.first];
    node.box = first.box, node.extents = extents_of(first.box), node.low = node.high = first.place;
    for (uint32_t i = node.first + 1; i < node.first + node.count; ++i)
        take_in(entries_[i].box, extents_of(entries_[i].box), entries_[i].place, entries_[i].place);
}

inline void BoundsTree::Queue::to_heap(uint64_t key) {
    heap_.push_back(key);
    std::push_heap(heap_.begin(), heap_.end());
}

inline void BoundsTree::Queue::push(uint64_t key) {
    if (!holding_) {
        held_ = key, holding_ = true;
    } else if (key > held_) {
        to_heap(held_), held_ = key;
    } else {
        to_heap(key);
    }
}

inline uint64_t BoundsTree::Queue::take() {
    if (holding_ && (heap_.empty() || held_ > heap_.front())) {
        holding_ = false;
        return held_;
    }
    std::pop_heap(heap_.begin(), heap_.end());
    const uint64_t key = heap_.back();
    heap_.pop_back();
    return key;
}

void BoundsTree::ask_ahead(const Outline& own, size_t end) const {
    // Each may lie across two lines.
    __builtin_prefetch(&own.bounds), __builtin_prefetch(reinterpret_cast<const char*>(&own.bounds + 1) - 1);
    if (!own.points.empty()) __builtin_prefetch(own.points.data()), __builtin_prefetch(&own.points.back());
    if (end == 0) return;
    bounds_.work_out_to(end);
    bounds_.ask_for(end - std::min(end, nearest), end);
}

template <typename Wanted>
size_t BoundsTree::holding(size_t subpath, const LongRect& own_bounds, size_t first, size_t end, SubpathTests& tests,
                           Wanted listed_wanted) {
    NestingWork& meter = tests.meter();
    bounds_.work_out_to(end);
    // A subpath inside another has a point inside it, a vertex or its middle, which lies within the bounds of both: so
    // the other's bounds, widened by the distance, reach the distance beyond each side of the subpath's own across it.
    const auto bound = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    const LongRect b{bound(std::min<int64_t>(own_bounds.top, int64_t{own_bounds.bottom} - on_edge_distance)),
                     bound(std::min<int64_t>(own_bounds.left, int64_t{own_bounds.right} - on_edge_distance)),
                     bound(std::max<int64_t>(own_bounds.bottom, int64_t{own_bounds.top} + on_edge_distance)),
                     bound(std::max<int64_t>(own_bounds.right, int64_t{own_bounds.left} + on_edge_distance))};
    // The nearest few first, one after another, since a subpath that nests in another mostly finds it among them;
    // where none of them holds it, as where most subpaths lie apart, that is known at once.
    const size_t near_first = end - std::min(end - first, nearest);
    meter.add(end - near_first);
    for (size_t k = end, holders = bounds_.holders(near_first, end, b); holders != 0; --k) {
        if (!bounds_.holds(k - 1, b)) continue;
        --holders;
        if (listed_wanted(k - 1) && tests.lies_inside(subpath, bounds_.listed(k - 1), on_edge_distance)) return k - 1;
    }
    // Once as many have been read as the tree holds, it is built, unless so few searches are left, this one with them,
    // that reading every bound for each counts no more than building would: no more than building counts for each
    // bound, which a comparison tells, with no division.
    const uint64_t build_work_per_bound = 2 * static_cast<uint64_t>(std::bit_width(bounds_.size())) + 1;
    const uint64_t build_work = bounds_.size() * build_work_per_bound;
    const bool few_left = searches_ <= (bounds_.size() != 0 ? build_work_per_bound : 0);
    if (searches_ != 0 && searches_ != SIZE_MAX) --searches_;
    size_t q = near_first;
    for (; q > first && !built_; --q) {
        if (read_++ == bounds_.size() && !few_left) {
            const uint64_t before = meter.units();
            build(meter, build_work);
            build_units_ = meter.units() - before;
            break;
        }
        meter.add(1);
        if (bounds_.holds(q - 1, b) && listed_wanted(q - 1) &&
            tests.lies_inside(subpath, bounds_.listed(q - 1), on_edge_distance))
            return q - 1;
    }
    if (q <= first || nodes_.empty()) return SIZE_MAX;

    // The greatest place first, of the nodes by the greatest they may hold and of the bounds by their own.
    const auto last = static_cast<uint32_t>(q - 1);
    const Outline& own = subpaths_[subpath];
    meter.add(static_cast<uint64_t>(own.count()));
    // The same across the diagonals: that point lies within the hulls of both.
    Box asked{.top = b.top, .left = b.left, .bottom = b.bottom, .right = b.right};
    set_diagonals(asked, own, -diagonal_reach);
    // A search for the marked takes the least and the greatest of them for those of the node: none where it has none.
    constexpr bool marks = std::is_same_v<Wanted, MarkedListed>;
    const Node* const nodes = nodes_.data();
    const std::array<uint32_t, 2>* const marked_places = marked_places_.data();
    const Entry* const entries = entries_.data();
    // A node's least and greatest place, and its first and count, against those asked for: the least beyond the last,
    // or the greatest short of the first, passes it over. Each of them, as the number of a bound, is below 2^31.
    const Four beyond{static_cast<int32_t>(last), INT32_MAX, INT32_MAX, INT32_MAX};
    const Four short_of{INT32_MIN, static_cast<int32_t>(first), INT32_MIN, INT32_MIN};
    // Each put together from its numbers: read as four at once from where they were just written one at a time, they
    // would wait until those writes are done.
    const Four asked_least{asked.top, asked.left, asked.sum_low, asked.difference_low};
    const Four asked_greatest{asked.bottom, asked.right, asked.sum_high, asked.difference_high};
    const Extents e = extents_of(asked);
    const Four asked_reach{e.across, e.down, e.across_sum, e.across_difference};
    const auto wanted = [&](uint32_t node) __attribute__((always_inline)) {
        const Node& n = nodes[node];
        // One branch on all: which of them passes a node over changes from one node to the next.
        Four failed =
            (n.box.least() > asked_least) | (asked_greatest > n.box.greatest()) | (asked_reach > n.extents.all());
        if constexpr (marks) {
            const uint32_t low = marked_places[node][0], high = marked_places[node][1];
            return none(failed) & (high >= first) & (low <= last);
        } else {
            const Four places = n.places();
            failed |= (places > beyond) | (short_of > places);
            return none(failed);
        }
    };
    const auto high_of = [&](uint32_t node) { return marks ? marked_places[node][1] : nodes[node].high; };
    queue_.clear(), kept_.clear();
    const auto push = [&](uint32_t place, uint32_t item) { queue_.push(uint64_t{place} << 32 | item); };
    // The nodes met, added to the meter before each test and at the end.
    uint64_t met = 0;
    // What a node kept leads to lies elsewhere in memory, its children or its bounds: they are asked for as it is kept,
    // so that those of several nodes are on their way at once. It is written out where it is used, as it runs for each
    // node kept: a call for each costs more than the rest of it, where a search keeps many nodes and tests few bounds.
    const auto keep = [&](uint32_t node) __attribute__((always_inline)) {
        const Node& n = nodes[node];
        push(std::min(high_of(node), last), node);
        if (n.count == 0) {
            __builtin_prefetch(&nodes[n.first]), __builtin_prefetch(&nodes[n.first + 1]);
            return;
        }
        const auto* begin = reinterpret_cast<const char*>(&entries[n.first]);
        const auto* end = reinterpret_cast<const char*>(&entries[n.first + n.count - 1] + 1);
        for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line);
        __builtin_prefetch(end - 1);
    };
    if (wanted(0)) keep(0);
    const uint32_t span = last - static_cast<uint32_t>(first);
    while (!queue_.empty()) {
        const uint64_t key = queue_.take();
        const auto place = static_cast<uint32_t>(key >> 32), item = static_cast<uint32_t>(key);
        ++met;
        if (item & bound_item) {
            Kept& kept = kept_[item & ~bound_item];
            meter.add(met), met = 0;
            if (tests.lies_inside(subpath, entries[kept.next()].subpath, on_edge_distance)) return place;
            kept.places &= kept.places - 1;
            if (kept.places != 0) push(entries[kept.next()].place, item);
            continue;
        }
        const Node& node = nodes[item];
        if (node.count != 0) {
            met += node.count;
            Kept kept{node.first, 0};
            for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                const Entry& e = entries[i];
                if ((uint32_t{e.place - static_cast<uint32_t>(first) <= span} &
                     uint32_t{e.box.reaches(asked_least, asked_greatest)}) &&
                    listed_wanted(e.place)) {
                    kept.places |= uint32_t{1} << (i - node.first);
                    // Its subpath, which its test reads first, lies elsewhere in memory: it is asked for now.
                    const auto* outline = reinterpret_cast<const char*>(&subpaths_[e.subpath]);
                    __builtin_prefetch(outline), __builtin_prefetch(outline + sizeof(Outline) - 1);
                }
            }
            if (kept.places == 0) continue;
            push(entries[kept.next()].place, static_cast<uint32_t>(kept_.size()) | bound_item);
            kept_.push_back(kept);
            continue;
        }
        // Both children read before either is kept, each with no branch of its own.
        const bool first_wanted = wanted(node.first), second_wanted = wanted(node.first + 1);
        if (first_wanted) keep(node.first);
        if (second_wanted) keep(node.first + 1);
    }
    meter.add(met);
    return SIZE_MAX;
}

template size_t BoundsTree::holding(size_t, const LongRect&, size_t, size_t, SubpathTests&, AnyListed);
template size_t BoundsTree::holding(size_t, const LongRect&, size_t, size_t, SubpathTests&, MarkedListed);
template size_t BoundsTree::holding(size_t, const LongRect&, size_t, size_t, SubpathTests&, WeighedListed);

AroundSoFar around_by_tree(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, BoundsTree& tree, uint64_t budget,
                           AroundSoFar so_far, const std::vector<uint32_t>* ranks_by_start) {
    NestingWork& meter = tests.meter();
    const size_t from = std::max<size_t>(so_far.settled, 1);
    uint64_t searches = 0;
    for (size_t r = from; r < order.size(); ++r) searches += !flat[order[r]];
    meter.add(order.size());
    const uint64_t begun = meter.units(), allowance = budget / 4096;
    if (so_far.settled == 0) so_far.around.assign(subpaths.size(), SIZE_MAX);
    uint64_t done = 0, listed = 0;
    // Whether the searches so far have met more than the budget or their share of it. Reading the bounds before the
    // tree, building it and listing the rest in the sweep's order count apart: they are the same whatever the searches
    // meet, and reading the bounds one after another comes to more for each search as the searches go, until the tree
    // is built.
    const auto search = [&](size_t r, size_t s) {
        const size_t found = tree.last_holding(s, subpaths[s].bounds, 0, r, tests);
        if (found != SIZE_MAX) so_far.around[s] = order[found];
        ++done;
        const uint64_t spent = meter.units() - begun,
                       searched = spent - std::min(spent, tree.overhead_units() + listed);
        // Its share, by as many searches as are done in all, worked out with no division.
        return searched > budget ||
               static_cast<unsigned __int128>(searched - std::min(searched, allowance)) * searches >
                   static_cast<unsigned __int128>(budget) * done;
    };
    size_t r = from;
    for (; r < order.size() && (!tree.built() || !ranks_by_start); ++r) {
        if (flat[order[r]]) continue;
        if (r + 2 < order.size()) tree.ask_ahead(subpaths[order[r + 2]], r + 2);
        if (search(r, order[r])) {
            so_far.settled = r + 1;
            return so_far;
        }
    }
    so_far.settled = r;
    if (r == order.size()) return so_far;
    // The rest in the order of where they begin, each with its subpath, read here for all at once: in that order the
    // ranks come in none, and a search that read its subpath by its rank would wait for each.
    struct Rest {
        uint32_t rank, subpath;
    };
    std::vector<Rest> rest;
    rest.reserve(order.size() - r);
    for (const uint32_t rank : *ranks_by_start) {
        if (rank >= r && !flat[order[rank]]) rest.push_back({rank, static_cast<uint32_t>(order[rank])});
    }
    listed = ranks_by_start->size();
    meter.add(listed);
    // Each subpath is asked for some searches ahead, and what its search reads first a few ahead, once it is there.
    constexpr size_t ahead = 8;
    for (size_t k = 0; k < rest.size(); ++k) {
        if (k + ahead < rest.size()) {
            const auto* outline = reinterpret_cast<const char*>(&subpaths[rest[k + ahead].subpath]);
            __builtin_prefetch(outline), __builtin_prefetch(outline + sizeof(Outline) - 1);
        }
        if (k + 2 < rest.size()) tree.ask_ahead(subpaths[rest[k + 2].subpath], rest[k + 2].rank);
        if (search(rest[k].rank, rest[k].subpath)) {
            so_far.searched.assign(subpaths.size(), false);
            for (size_t j = 0; j <= k; ++j) so_far.searched[rest[j].subpath] = true;
            return so_far;
        }
    }
    so_far.settled = order.size();
    return so_far;
}

}  // namespace velloro

#include "engine/outlines/bounds_tree.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

// Bounds in a leaf, read one after another.
constexpr uint32_t leaf_size = 8;
// Bounds nearest to those asked for that are read one after another, before any others.
constexpr size_t nearest = 32;
constexpr uint32_t bound_item = uint32_t{1} << 31;
// How far the diagonals are widened: beyond any point within the on-edge distance, either way.
constexpr int64_t diagonal_reach = 2 * on_edge_distance;

// Halved and rounded outwards: the least down, the greatest up, within 32 bits.
int32_t half_down(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v >> 1, INT32_MIN, INT32_MAX)); }
int32_t half_up(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>((v + 1) >> 1, INT32_MIN, INT32_MAX)); }

}  // namespace

BoundsTree::BoundsTree(const std::vector<Outline>& subpaths, const BoundsBySize& bounds)
    : subpaths_(subpaths), bounds_(bounds) {}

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

void BoundsTree::build(NestingWork& meter) {
    built_ = true;
    for (size_t k = 0; k < bounds_.size(); ++k) {
        const LongRect w = bounds_.widened(k);
        if (w.top > w.bottom) continue;
        const Outline& subpath = subpaths_[bounds_.listed(k)];
        meter.add(static_cast<uint64_t>(subpath.count()));
        Entry& entry = entries_.emplace_back(Entry{{w.top, w.left, w.bottom, w.right, 0, 0, 0, 0}, uint32_t(k)});
        set_diagonals(entry.box, subpath, diagonal_reach);
    }
    if (entries_.empty()) return;
    nodes_.reserve(entries_.size() / 2 + 2);
    nodes_.emplace_back();
    build(0, 0, static_cast<uint32_t>(entries_.size()), 0);
}

// Lays out the node for the bounds from `begin` to before `end`, splitting them by the key: the top, the left, the
// bottom, the right or the place in size. Its extremes are those of its children.
void BoundsTree::build(uint32_t node, uint32_t begin, uint32_t end, int key) {
    Node made{entries_[begin].box, entries_[begin].place, entries_[begin].place, begin, end, 0};
    if (end - begin > leaf_size) {
        const uint32_t middle = begin + (end - begin) / 2;
        const auto side = [key](const Entry& e) -> int64_t {
            switch (key) {
            case 0: return e.box.top;
            case 1: return e.box.left;
            case 2: return e.box.bottom;
            case 3: return e.box.right;
            default: return e.place;
            }
        };
        std::nth_element(entries_.begin() + begin, entries_.begin() + middle, entries_.begin() + end,
                         [&](const Entry& a, const Entry& b) { return side(a) < side(b); });
        made.children = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back(), nodes_.emplace_back();
        build(made.children, begin, middle, (key + 1) % 5);
        build(made.children + 1, middle, end, (key + 1) % 5);
        const Node &low = nodes_[made.children], &high = nodes_[made.children + 1];
        made.box = low.box;
        made.box.take_in(high.box);
        made.low = std::min(low.low, high.low), made.high = std::max(low.high, high.high);
    } else {
        for (uint32_t i = begin + 1; i < end; ++i) {
            made.box.take_in(entries_[i].box);
            made.low = std::min(made.low, entries_[i].place), made.high = std::max(made.high, entries_[i].place);
        }
    }
    nodes_[node] = made;
}

size_t BoundsTree::last_holding(size_t subpath, const LongRect& own_bounds, size_t first, size_t end,
                                SubpathTests& tests) {
    NestingWork& meter = tests.meter();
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
    uint32_t any = 0;
    for (size_t k = near_first; k < end; ++k) any |= uint32_t{bounds_.holds(k, b)};
    for (size_t k = end; any != 0 && k > near_first; --k) {
        if (bounds_.holds(k - 1, b) && tests.lies_inside(subpath, bounds_.listed(k - 1), on_edge_distance))
            return k - 1;
    }
    size_t q = near_first;
    for (; q > first && !built_; --q) {
        if (read_++ == bounds_.size()) {
            meter.add(bounds_.size() * (std::bit_width(bounds_.size()) + 1));
            build(meter);
            break;
        }
        meter.add(1);
        if (bounds_.holds(q - 1, b) && tests.lies_inside(subpath, bounds_.listed(q - 1), on_edge_distance))
            return q - 1;
    }
    if (q <= first || nodes_.empty()) return SIZE_MAX;

    // The greatest place first, of the nodes by the greatest they may hold and of the bounds by their own.
    const auto last = static_cast<uint32_t>(q - 1);
    const Outline& own = subpaths_[subpath];
    meter.add(static_cast<uint64_t>(own.count()));
    // The same across the diagonals: that point lies within the hulls of both.
    Box asked{b.top, b.left, b.bottom, b.right, 0, 0, 0, 0};
    set_diagonals(asked, own, -diagonal_reach);
    const auto wanted = [&](const Node& node) {
        return node.high >= first && node.low <= last && node.box.reaches(asked);
    };
    queue_.clear();
    const auto push = [&](uint32_t place, uint32_t item) {
        queue_.push_back(uint64_t{place} << 32 | item);
        std::push_heap(queue_.begin(), queue_.end());
    };
    if (wanted(nodes_[0])) push(std::min(nodes_[0].high, last), 0);
    while (!queue_.empty()) {
        std::pop_heap(queue_.begin(), queue_.end());
        const auto place = static_cast<uint32_t>(queue_.back() >> 32), item = static_cast<uint32_t>(queue_.back());
        queue_.pop_back();
        meter.add(1);
        if (item & bound_item) {
            if (tests.lies_inside(subpath, bounds_.listed(place), on_edge_distance)) return place;
            continue;
        }
        const Node& node = nodes_[item];
        if (node.children == 0) {
            meter.add(node.end - node.begin);
            for (uint32_t i = node.begin; i < node.end; ++i) {
                const Entry& e = entries_[i];
                if (e.place >= first && e.place <= last && e.box.reaches(asked)) push(e.place, i | bound_item);
            }
            continue;
        }
        for (const uint32_t child : {node.children, node.children + 1}) {
            if (wanted(nodes_[child])) push(std::min(nodes_[child].high, last), child);
        }
    }
    return SIZE_MAX;
}

}  // namespace velloro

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

bool reaches(const LongRect& extremes, const LongRect& b) {
    return extremes.top <= b.top && extremes.left <= b.left && b.bottom <= extremes.bottom && b.right <= extremes.right;
}

}  // namespace

BoundsTree::BoundsTree(const std::vector<Outline>& subpaths, const BoundsBySize& bounds)
    : subpaths_(subpaths), bounds_(bounds) {}

BoundsTree::Diagonals BoundsTree::diagonals_of(const Outline& subpath) {
    Diagonals d{INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN};
    for (int i = 0; i < subpath.count(); ++i) {
        const int64_t x = subpath.points[i].x, y = subpath.points[i].y;
        d.sum_low = std::min(d.sum_low, x + y), d.sum_high = std::max(d.sum_high, x + y);
        d.difference_low = std::min(d.difference_low, x - y), d.difference_high = std::max(d.difference_high, x - y);
    }
    return d;
}

void BoundsTree::build(NestingWork& meter) {
    built_ = true;
    std::vector<uint32_t> order;
    for (size_t k = 0; k < bounds_.size(); ++k) {
        const LongRect w = bounds_.widened(k);
        if (w.top <= w.bottom) order.push_back(static_cast<uint32_t>(k));
    }
    if (order.empty()) return;
    places_ = std::move(order);
    const size_t n = places_.size();
    // By place, while the tree is built; by the tree's order after.
    diagonals_.resize(bounds_.size());
    for (const uint32_t place : places_) {
        const Outline& subpath = subpaths_[bounds_.listed(place)];
        meter.add(static_cast<uint64_t>(subpath.count()));
        Diagonals d = diagonals_of(subpath);
        d.sum_low -= diagonal_reach, d.sum_high += diagonal_reach;
        d.difference_low -= diagonal_reach, d.difference_high += diagonal_reach;
        diagonals_[place] = d;
    }
    nodes_.reserve(2 * (n / leaf_size + 1));
    nodes_.emplace_back();
    build(0, 0, static_cast<uint32_t>(n), 0);
    tops_.resize(n), lefts_.resize(n), bottoms_.resize(n), rights_.resize(n);
    std::vector<Diagonals> by_place = std::move(diagonals_);
    diagonals_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const LongRect w = bounds_.widened(places_[i]);
        tops_[i] = w.top, lefts_[i] = w.left, bottoms_[i] = w.bottom, rights_[i] = w.right;
        diagonals_[i] = by_place[places_[i]];
    }
}

// Lays out the node for the bounds from `begin` to before `end`, splitting them by the key: the top, the left, the
// bottom, the right or the place in size.
void BoundsTree::build(uint32_t node, uint32_t begin, uint32_t end, int key) {
    const auto side = [&](uint32_t place, int which) -> int64_t {
        const LongRect w = bounds_.widened(place);
        switch (which) {
        case 0: return w.top;
        case 1: return w.left;
        case 2: return w.bottom;
        case 3: return w.right;
        default: return place;
        }
    };
    Node made{INT32_MAX,  INT32_MAX, INT32_MIN, INT32_MIN, {INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN},
              UINT32_MAX, 0,         begin,     end,       0};
    for (uint32_t i = begin; i < end; ++i) {
        const LongRect w = bounds_.widened(places_[i]);
        made.top = std::min(made.top, w.top), made.left = std::min(made.left, w.left);
        made.bottom = std::max(made.bottom, w.bottom), made.right = std::max(made.right, w.right);
        const Diagonals& d = diagonals_[places_[i]];
        Diagonals& m = made.diagonals;
        m.sum_low = std::min(m.sum_low, d.sum_low), m.sum_high = std::max(m.sum_high, d.sum_high);
        m.difference_low = std::min(m.difference_low, d.difference_low);
        m.difference_high = std::max(m.difference_high, d.difference_high);
        made.low = std::min(made.low, places_[i]), made.high = std::max(made.high, places_[i]);
    }
    if (end - begin > leaf_size) {
        const uint32_t middle = begin + (end - begin) / 2;
        std::nth_element(places_.begin() + begin, places_.begin() + middle, places_.begin() + end,
                         [&](uint32_t a, uint32_t b) { return side(a, key) < side(b, key); });
        made.children = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back(), nodes_.emplace_back();
        build(made.children, begin, middle, (key + 1) % 5);
        build(made.children + 1, middle, end, (key + 1) % 5);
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
    size_t q = end;
    // The nearest few first, one after another, since a subpath that nests in another mostly finds it among them.
    for (size_t read = 0; q > first && read < nearest; ++read, --q) {
        meter.add(1);
        if (bounds_.holds(q - 1, b) && tests.lies_inside(subpath, bounds_.listed(q - 1), on_edge_distance))
            return q - 1;
    }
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
    meter.add(static_cast<uint64_t>(subpaths_[subpath].count()));
    // The same across the diagonals: that point lies within the hulls of both.
    Diagonals own = diagonals_of(subpaths_[subpath]);
    const Diagonals exact = own;
    own.sum_low = std::min(exact.sum_low, exact.sum_high - diagonal_reach);
    own.sum_high = std::max(exact.sum_high, exact.sum_low + diagonal_reach);
    own.difference_low = std::min(exact.difference_low, exact.difference_high - diagonal_reach);
    own.difference_high = std::max(exact.difference_high, exact.difference_low + diagonal_reach);
    const auto across = [&](const Diagonals& d) {
        return d.sum_low <= own.sum_low && own.sum_high <= d.sum_high && d.difference_low <= own.difference_low &&
               own.difference_high <= d.difference_high;
    };
    const auto wanted = [&](const Node& node) {
        return node.high >= first && node.low <= last && reaches({node.top, node.left, node.bottom, node.right}, b) &&
               across(node.diagonals);
    };
    queue_.clear();
    const auto push = [&](uint32_t place, uint32_t item) {
        queue_.emplace_back(place, item);
        std::push_heap(queue_.begin(), queue_.end());
    };
    if (wanted(nodes_[0])) push(std::min(nodes_[0].high, last), 0);
    while (!queue_.empty()) {
        std::pop_heap(queue_.begin(), queue_.end());
        const auto [place, item] = queue_.back();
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
                if (places_[i] >= first && places_[i] <= last &&
                    reaches({tops_[i], lefts_[i], bottoms_[i], rights_[i]}, b) && across(diagonals_[i]))
                    push(places_[i], i | bound_item);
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

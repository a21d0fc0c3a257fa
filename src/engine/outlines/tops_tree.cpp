#include "engine/outlines/tops_tree.h"

#include <algorithm>
#include <numeric>

#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

struct Box {
    int64_t top, left, bottom, right;
};

// Whether the edge from a to b meets the box, sides included: their bounds meet, and the box's corners do not all lie
// on one side of the edge's line.
bool edge_meets(FixedPoint a, FixedPoint b, const Box& box) {
    if (std::max(a.x, b.x) < box.left || std::min(a.x, b.x) > box.right || std::max(a.y, b.y) < box.top ||
        std::min(a.y, b.y) > box.bottom)
        return false;
    // An edge across or down meets every box that its bounds meet.
    if (a.x == b.x || a.y == b.y) return true;
    const __int128 dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    int sides = 0;
    for (const auto& [x, y] :
         {std::pair{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}}) {
        const __int128 cross = dx * (y - a.y) - dy * (x - a.x);
        sides |= cross > 0 ? 1 : cross < 0 ? 2 : 3;
    }
    return sides == 3;
}

// The side of the line through a and b that p lies on: 1 to the left, -1 to the right, 0 on it.
int side_of(FixedPoint a, FixedPoint b, FixedPoint p) {
    const __int128 cross = static_cast<__int128>(int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) -
                           static_cast<__int128>(int64_t{b.y} - a.y) * (int64_t{p.x} - a.x);
    return (cross > 0) - (cross < 0);
}

// Whether the segment from q to p crosses the kept edges of the subpath an odd number of times, where neither end lies
// on any of them. An edge crosses it where its ends lie on two sides of the segment's line, an end on the line counted
// with those to its right, so that a vertex on the segment counts once where the subpath goes across there and not at
// all or twice where it turns back; and where q and p lie on two sides of the edge's line.
bool crosses_odd(FixedPoint q, FixedPoint p, const FixedPoint* points, const uint32_t* kept, size_t count) {
    bool odd = false;
    for (size_t i = 0; i < count; ++i) {
        const FixedPoint a = points[kept[i]], b = points[kept[i] + 1];
        if (std::max(a.x, b.x) < std::min(q.x, p.x) || std::min(a.x, b.x) > std::max(q.x, p.x) ||
            std::max(a.y, b.y) < std::min(q.y, p.y) || std::min(a.y, b.y) > std::max(q.y, p.y))
            continue;
        if ((side_of(q, p, a) > 0) == (side_of(q, p, b) > 0)) continue;
        if (side_of(a, b, q) * side_of(a, b, p) < 0) odd = !odd;
    }
    return odd;
}

}  // namespace

TopsTree::TopsTree(const std::vector<Outline>& subpaths, std::vector<Search> searches, NestingWork& meter)
    : subpaths_(subpaths), meter_(meter), searches_(std::move(searches)) {
    const auto n = static_cast<uint32_t>(searches_.size());
    state_.assign(n, State::waiting);
    tree_of_.assign(n, 0), slot_.resize(n), leaf_of_.resize(n);
    std::vector<Point> items(n);
    for (uint32_t i = 0; i < n; ++i) {
        const Outline& subpath = subpaths_[searches_[i].subpath];
        items[i] = {subpath.points[0], i, searches_[i].subpath, 0, subpath.bounds};
    }
    trees_.push_back(build(items, false));
    by_end_.resize(n), by_first_.resize(n);
    std::iota(by_end_.begin(), by_end_.end(), 0), std::iota(by_first_.begin(), by_first_.end(), 0);
    std::sort(by_end_.begin(), by_end_.end(),
              [&](uint32_t a, uint32_t b) { return searches_[a].end > searches_[b].end; });
    meter_.add(uint64_t{n} * static_cast<uint64_t>(std::bit_width(n)));
    std::sort(by_first_.begin(), by_first_.end(),
              [&](uint32_t a, uint32_t b) { return searches_[a].first > searches_[b].first; });
    meter_.add(uint64_t{n} * static_cast<uint64_t>(std::bit_width(n)));
    next_rank_ = n == 0 ? 0 : searches_[by_end_[0]].end;
}

TopsTree::Tree TopsTree::build(std::vector<Point>& items, bool active) {
    const auto n = static_cast<uint32_t>(items.size());
    const auto index = static_cast<uint32_t>(trees_.size());
    SaidWork said(meter_, uint64_t{n} * static_cast<uint64_t>(std::bit_width(n)));
    Tree tree;
    tree.built = n;
    if (n != 0) {
        tree.nodes.push_back({});
        build_node(tree, items, 0, 0, n, none, said);
    }
    said.add_rest();
    tree.points.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t search = items[i].search;
        tree.points[i] = items[i], tree_of_[search] = index, slot_[search] = i;
    }
    tree.active_point.assign(n, active);
    tree.active.resize(tree.nodes.size());
    for (size_t k = 0; k < tree.nodes.size(); ++k)
        tree.active[k] = active ? tree.nodes[k].end - tree.nodes[k].begin : 0;
    return tree;
}

void TopsTree::build_node(Tree& tree, std::vector<Point>& items, uint32_t node, uint32_t begin, uint32_t end,
                          uint32_t parent, SaidWork& said) {
    said.add(end - begin);
    Node& at = tree.nodes[node];
    at = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, begin, end, none, parent};
    for (uint32_t i = begin; i < end; ++i) {
        const FixedPoint p = items[i].at;
        at.top = std::min(at.top, p.y), at.left = std::min(at.left, p.x);
        at.bottom = std::max(at.bottom, p.y), at.right = std::max(at.right, p.x);
    }
    if (end - begin <= leaf_points) {
        for (uint32_t i = begin; i < end; ++i) leaf_of_[items[i].search] = node;
        return;
    }
    // Split across the wider side, at the middle point, the points and their searches together.
    const bool across = int64_t{at.right} - at.left >= int64_t{at.bottom} - at.top;
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(items.begin() + begin, items.begin() + middle, items.begin() + end,
                     [across](const Point& a, const Point& b) { return across ? a.at.x < b.at.x : a.at.y < b.at.y; });
    const auto first = static_cast<uint32_t>(tree.nodes.size());
    tree.nodes[node].first_child = first;
    tree.nodes.push_back({}), tree.nodes.push_back({});
    build_node(tree, items, first, begin, middle, node, said);
    build_node(tree, items, first + 1, middle, end, node, said);
}

void TopsTree::count_along(Tree& tree, uint32_t leaf, bool join) {
    uint64_t levels = 0;
    for (uint32_t n = leaf; n != none; n = tree.nodes[n].parent) join ? ++tree.active[n] : --tree.active[n], ++levels;
    meter_.add(levels);
}

void TopsTree::activate(uint32_t search) {
    if (state_[search] != State::waiting) return;
    state_[search] = State::active;
    ++active_count_;
    Tree& tree = trees_[tree_of_[search]];
    tree.active_point[slot_[search]] = true;
    count_along(tree, leaf_of_[search], true);
}

void TopsTree::deactivate(uint32_t search) {
    if (state_[search] == State::active) leave(search), --active_count_;
    state_[search] = State::done;
}

void TopsTree::leave(uint32_t search) {
    Tree& tree = trees_[tree_of_[search]];
    tree.active_point[slot_[search]] = false;
    count_along(tree, leaf_of_[search], false);
}

void TopsTree::move_searches() {
    std::vector<Point> items;
    items.reserve(moves_.size());
    for (const auto& [search, vertex] : moves_) {
        leave(search);
        const uint32_t subpath = searches_[search].subpath;
        items.push_back({subpaths_[subpath].points[static_cast<size_t>(vertex)], search, subpath, vertex,
                         subpaths_[subpath].bounds});
    }
    moves_.clear();
    // The last trees up to twice as large as what goes in go in with it, their active searches at their tops: so each
    // tree is more than twice the next, and the trees come to one more than log2 of the searches at most.
    while (trees_.size() > 1 && trees_.back().built <= 2 * items.size()) {
        const Tree& last = trees_.back();
        for (size_t i = 0; i < last.points.size(); ++i) {
            if (last.active_point[i]) items.push_back(last.points[i]);
        }
        meter_.add(last.points.size());
        trees_.pop_back();
    }
    trees_.push_back(build(items, true));
}

void TopsTree::settle(size_t search, uint32_t found) {
    searches_[search].found = found;
    deactivate(static_cast<uint32_t>(search));
}

bool TopsTree::go_down(const std::vector<uint32_t>& holders, SubpathTests& tests, uint64_t budget) {
    const uint64_t stop_at = meter_.units() + budget;
    const size_t n = searches_.size();
    while (next_rank_ > 0) {
        const uint32_t rank = next_rank_ - 1;
        // Those that may find this rank join; those that may find none from here down leave.
        for (; begun_ < n && searches_[by_end_[begun_]].end > rank; ++begun_) activate(by_end_[begun_]);
        for (; ended_ < n && searches_[by_first_[ended_]].first > rank; ++ended_) deactivate(by_first_[ended_]);
        if (ended_ == n) {
            next_rank_ = 0;
            break;
        }
        if (holders[rank] != none && active_count_ != 0 && !search_with(holders[rank], rank, tests, stop_at))
            return false;
        next_rank_ = rank;
        meter_.add(1);
        if (meter_.units() > stop_at) return next_rank_ == 0;
    }
    return true;
}

bool TopsTree::search_with(uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at) {
    bool went = true;
    for (size_t t = 0; went && t < trees_.size(); ++t) went = search_tree(trees_[t], subpath, rank, tests, stop_at);
    // The trees stay as they are while the subpath goes down them: what the edges kept for a box tell holds for it
    // alone.
    if (!moves_.empty()) move_searches();
    return went;
}

bool TopsTree::search_tree(Tree& tree, uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at) {
    if (tree.nodes.empty() || tree.active[0] == 0) return true;
    const Outline& holder = subpaths_[subpath];
    const Box reach{int64_t{holder.bounds.top} - on_edge_distance, int64_t{holder.bounds.left} - on_edge_distance,
                    int64_t{holder.bounds.bottom} + on_edge_distance, int64_t{holder.bounds.right} + on_edge_distance};
    const Node& root = tree.nodes[0];
    if (root.bottom < reach.top || root.top > reach.bottom || root.right < reach.left || root.left > reach.right)
        return true;
    kept_.clear();
    const Box widened{int64_t{root.top} - on_edge_distance, int64_t{root.left} - on_edge_distance,
                      int64_t{root.bottom} + on_edge_distance, int64_t{root.right} + on_edge_distance};
    const FixedPoint* points = holder.points.data();
    for (int k = 0; k < holder.count(); ++k) {
        if (edge_meets(points[k], points[k + 1], widened)) kept_.push_back(static_cast<uint32_t>(k));
    }
    meter_.add(static_cast<uint64_t>(holder.count()));
    return visit(tree, 0, 0, kept_.size(), subpath, rank, tests, stop_at);
}

bool TopsTree::visit(Tree& tree, uint32_t node, size_t begin, size_t end, uint32_t subpath, uint32_t rank,
                     SubpathTests& tests, uint64_t stop_at) {
    meter_.add(1 + (end - begin));
    if (meter_.units() > stop_at) return false;
    const Node& at = tree.nodes[node];
    // No edge comes within the distance of the box: it lies wholly inside or wholly outside.
    if (begin == end)
        return !tests.contains(subpath, {at.left, at.top}) || test_all(tree, node, subpath, rank, tests, stop_at);
    if (at.first_child == none) {
        test_leaf_near(tree, node, begin, end, subpath, rank, tests);
        return true;
    }
    const Outline& holder = subpaths_[subpath];
    const FixedPoint* points = holder.points.data();
    const Box reach{int64_t{holder.bounds.top} - on_edge_distance, int64_t{holder.bounds.left} - on_edge_distance,
                    int64_t{holder.bounds.bottom} + on_edge_distance, int64_t{holder.bounds.right} + on_edge_distance};
    for (const uint32_t child : {at.first_child, at.first_child + 1}) {
        const Node& c = tree.nodes[child];
        if (tree.active[child] == 0 || c.bottom < reach.top || c.top > reach.bottom || c.right < reach.left ||
            c.left > reach.right)
            continue;
        const size_t from = kept_.size();
        // The edges kept along the path stay within a few times the subpath's: past that, every point below is a
        // candidate.
        if (from + (end - begin) > 4 * static_cast<size_t>(holder.count()) + 64) {
            if (!test_all(tree, child, subpath, rank, tests, stop_at)) return false;
            continue;
        }
        const Box widened{int64_t{c.top} - on_edge_distance, int64_t{c.left} - on_edge_distance,
                          int64_t{c.bottom} + on_edge_distance, int64_t{c.right} + on_edge_distance};
        for (size_t i = begin; i < end; ++i) {
            const uint32_t k = kept_[i];
            if (edge_meets(points[k], points[k + 1], widened)) kept_.push_back(k);
        }
        const bool went = visit(tree, child, from, kept_.size(), subpath, rank, tests, stop_at);
        kept_.resize(from);
        if (!went) return false;
    }
    return true;
}

bool TopsTree::test_all(Tree& tree, uint32_t node, uint32_t subpath, uint32_t rank, SubpathTests& tests,
                        uint64_t stop_at) {
    meter_.add(1);
    if (meter_.units() > stop_at) return false;
    const Node& at = tree.nodes[node];
    if (at.first_child == none) {
        test_leaf(tree, node, subpath, rank, tests);
        return true;
    }
    for (const uint32_t child : {at.first_child, at.first_child + 1}) {
        if (tree.active[child] != 0 && !test_all(tree, child, subpath, rank, tests, stop_at)) return false;
    }
    return true;
}

void TopsTree::test_leaf(Tree& tree, uint32_t leaf, uint32_t subpath, uint32_t rank, SubpathTests& tests) {
    const Node& at = tree.nodes[leaf];
    for (uint32_t i = at.begin; i < at.end; ++i) {
        if (tree.active_point[i]) test(tree.points[i], subpath, rank, tests);
    }
}

void TopsTree::test_leaf_near(Tree& tree, uint32_t leaf, size_t begin, size_t end, uint32_t subpath, uint32_t rank,
                              SubpathTests& tests) {
    // Only the kept edges come near the box, and no other edge meets it: so a point of the box that none of them comes
    // within the distance of lies on no edge, and on the side of the subpath that another such point lies on, or on
    // the other, by how many of them the segment between the two crosses. The first such point is placed by the
    // subpath, and the rest by it; each kept edge that a point is checked against counts one in the meter.
    const Node& at = tree.nodes[leaf];
    const Outline& holder = subpaths_[subpath];
    const FixedPoint* points = holder.points.data();
    const uint32_t* kept = kept_.data() + begin;
    const size_t count = end - begin;
    const Point* placed = nullptr;
    bool placed_inside = false;
    uint64_t checked = 0;
    for (uint32_t i = at.begin; i < at.end; ++i) {
        if (!tree.active_point[i]) continue;
        const Point& point = tree.points[i];
        if (!bounds_may_hold(point.bounds, holder.bounds, on_edge_distance)) continue;
        const FixedPoint p = point.at;
        const Box around{int64_t{p.y} - on_edge_distance, int64_t{p.x} - on_edge_distance,
                         int64_t{p.y} + on_edge_distance, int64_t{p.x} + on_edge_distance};
        size_t k = 0;
        while (k < count && !edge_meets(points[kept[k]], points[kept[k] + 1], around)) ++k;
        checked += k + (k < count ? 1 : 0);
        if (k == count) {
            bool inside;
            if (placed == nullptr) {
                placed = &point;
                placed_inside = inside = tests.contains(subpath, p);
            } else {
                inside = placed_inside != crosses_odd(placed->at, p, points, kept, count);
                checked += count;
            }
            if (!inside) continue;
        }
        test(point, subpath, rank, tests);
    }
    meter_.add(checked);
}

void TopsTree::test(const Point& point, uint32_t subpath, uint32_t rank, SubpathTests& tests) {
    // Most of the points of a box that a subpath goes down to are told apart from it by their bounds, as the test
    // would first: here, with no call.
    if (!bounds_may_hold(point.bounds, subpaths_[subpath].bounds, on_edge_distance)) return;
    int outside = -1;
    if (tests.lies_inside(point.subpath, subpath, on_edge_distance, &outside)) {
        settle(point.search, rank);
    } else if (outside >= 0 && outside != point.top) {
        moves_.emplace_back(point.search, outside);
    }
}

}  // namespace velloro

#include "engine/outlines/subpath_nesting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "base/memory.h"
#include "engine/outlines/bounds_tree.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_pairs.h"
#include "engine/outlines/subpath_size.h"
#include "engine/outlines/subpath_sweep.h"

namespace velloro {
namespace {

struct Nesting {
    std::vector<size_t> order;   // each subpath comes after all that lie around it
    std::vector<size_t> around;  // the index of the smallest subpath around each, or none
    std::vector<bool> boundary;  // the fill changes across it
    std::vector<bool> apart;     // no boundary, yet not wholly inside the subpath around it: a shape of its own
};

constexpr size_t none = SIZE_MAX;

// Which subpaths bound the fill: all by the even-odd rule. By the nonzero rule, those where the sum of the directions
// of the subpaths around a point goes from zero to something else or back.
std::vector<bool> find_boundaries(const std::vector<bool>& negative, const Nesting& nesting, FillRule rule) {
    std::vector<bool> boundary(negative.size(), true);
    if (rule == FillRule::even_odd) return boundary;
    std::vector<int> winding(negative.size(), 0);  // just inside each
    for (const size_t i : nesting.order) {
        const size_t around = nesting.around[i];
        const int outside = around == none ? 0 : winding[around];
        winding[i] = outside + (negative[i] ? -1 : 1);
        boundary[i] = (outside == 0) != (winding[i] == 0);
    }
    return boundary;
}

// Only a larger subpath can hold a smaller one, so the subpaths go from the largest down, and each comes after all
// that lie around it. A subpath that is no boundary is left out, and so loses what of it lies beyond the one around
// it: where that is more than the rounding of a point, as where shapes of one direction lie across each other at a
// slant, it stays a shape of its own.
Nesting find_nesting(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way, NestingWork& work) {
    Nesting nesting;
    SubpathSizes sizes = subpath_sizes(subpaths, work);
    // Of the sizes, the order tells all that is wanted, and of the signed areas, the direction of each subpath.
    give_back(sizes.areas);
    std::vector<bool> negative(subpaths.size());
    for (size_t i = 0; i < subpaths.size(); ++i) negative[i] = sizes.signed_areas[i] < 0;
    give_back(sizes.signed_areas);
    const std::vector<bool>& flat = sizes.hold_nothing;
    nesting.order = std::move(sizes.order);
    const std::vector<size_t>& order = nesting.order;

    SubpathTests tests(subpaths, work);
    AroundSoFar by_pairs;  // none settled, where the way is the sweep
    // The bounds of all by size, in a tree, where the cheaper way tested pairs by it: the sweep searches it again.
    std::optional<BoundsBySize> bounds;
    std::optional<BoundsTree> tree;
    const uint64_t edges = sizes.edges;
    // What testing pairs by the tree, or in the grid of where they touch, may take.
    const uint64_t tree_budget = tree_pair_work * edges * static_cast<uint64_t>(std::bit_width(edges));
    if (way != NestingWay::sweep && way != NestingWay::tops) {
        // Testing by rank alone, where the grid cannot list the bounds, gets an eighth as much.
        const size_t budget = pair_work * sizes.edges;
        by_pairs = way == NestingWay::grid       ? around_by_grid(subpaths, order, flat, tests, SIZE_MAX, 0)
                   : way == NestingWay::ranks    ? around_by_rank(subpaths, order, flat, tests, SIZE_MAX)
                   : way == NestingWay::touching ? around_by_touch(subpaths, order, flat, tests, edges, tree_budget)
                                                 : around_by_grid(subpaths, order, flat, tests, budget, budget / 8);
        // Where the grid's candidates alone came to more than an eighth of its budget, as where many small subpaths
        // lie in a clump, the grid of where they touch tries, with a budget of its own: each then meets about those
        // whose bounds come near its own. Where that runs out too, the sweep goes on as it would have.
        if (way == NestingWay::cheaper && by_pairs.crowded)
            by_pairs = around_by_touch(subpaths, order, flat, tests, edges, tree_budget);
    }
    // Testing pairs by the tree: it builds the tree the first time, which the sweep's searches read again.
    const auto by_tree = [&](AroundSoFar so_far, const std::vector<uint32_t>* ranks_by_start) {
        if (!tree) bounds.emplace(subpaths, order, flat, true), tree.emplace(subpaths, *bounds);
        return around_by_tree(subpaths, order, flat, tests, *tree, tree_budget, std::move(so_far), ranks_by_start);
    };
    if (way == NestingWay::cheaper && by_pairs.settled < order.size() && by_pairs.tests_too_dear) {
        // What the grid's tests would meet is the most that they may: the tree tests from the nearest and stops at
        // the first that holds, and a test stops at the first crossing, as where squares lie across the teeth of a
        // comb. So it tries, with a budget of its own, and what the grid was said to take binds its tests no more.
        tests.forget_said();
        by_pairs = by_tree(std::move(by_pairs), nullptr);
    }
    std::optional<SubpathSweep> sweep;
    if (by_pairs.settled == order.size()) {
        nesting.around = std::move(by_pairs.around);
    } else {
        // The pairs' budget ran out: what they were said to take binds the sweep's tests no more, and what they settled
        // is not searched again.
        tests.forget_said();
        sweep.emplace(subpaths, order, flat, work, sizes.tops, &sizes.left_down);
        give_back(sizes.tops);  // the sweep's order of where they begin tells all that is wanted of them
        if (!sweep->run(way == NestingWay::cheaper && !tree)) {
            // Half of what the line met crossed or touched another, as where bars all cross: the tree places the
            // rest as it places those taken off, in the sweep's order, and the sweep runs again, in that order, only
            // where its budget runs out. Its memory goes first.
            std::vector<uint32_t> ranks_by_start = sweep->take_ranks_by_start();
            sweep.reset();
            by_pairs = by_tree(std::move(by_pairs), &ranks_by_start);
            if (by_pairs.settled < order.size()) {
                sweep.emplace(subpaths, order, flat, work, std::move(ranks_by_start), &sizes.left_down);
                sweep->run();
            }
        }
        nesting.around = sweep ? sweep->find_around(subpaths, tests, std::move(by_pairs), tree ? &*tree : nullptr,
                                                    way == NestingWay::tops)
                               : std::move(by_pairs.around);
    }
    nesting.boundary = find_boundaries(negative, nesting, rule);
    nesting.apart.assign(subpaths.size(), false);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        const size_t around = nesting.around[i];
        if (!nesting.boundary[i])
            nesting.apart[i] =
                (!sweep || sweep->taken_off(i, around)) && !tests.lies_inside(i, around, rounding_distance);
    }
    return nesting;
}

// Each subpath's place, and the nearest boundary around it, whose tree it goes into.
struct Placing {
    std::vector<SubpathPlace> places;
    std::vector<size_t> tree;
};

Placing find_places(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way, NestingWork& work) {
    const auto unplaced = [&] {
        return Placing{std::vector<SubpathPlace>(subpaths.size()), std::vector<size_t>(subpaths.size(), none)};
    };
    if (subpaths.size() <= 1) return unplaced();
    const Nesting nesting = find_nesting(subpaths, rule, way, work);
    // Made once the nesting is found, so that its room is not taken while the nesting is at its largest.
    Placing placing = unplaced();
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

// Coordinates differ by less than 2^32, so that each product of two differences stays under 2^66.
bool point_near_edge_exactly(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
    using Wide = __int128;
    const Wide dx = Wide{b.x} - a.x, dy = Wide{b.y} - a.y, px = Wide{p.x} - a.x, py = Wide{p.y} - a.y;
    const Wide squared = Wide{distance} * distance;
    const Wide projected = px * dx + py * dy, length = dx * dx + dy * dy;
    if (projected <= 0) return px * px + py * py <= squared;
    if (projected >= length) return (px - dx) * (px - dx) + (py - dy) * (py - dy) <= squared;
    // From the line, |across| / sqrt(length): where |across| is 2^62 or more, its square would not fit, and lies
    // beyond squared * length, which is under 2^56 * 2^65.
    const Wide across = dx * py - dy * px;
    const Wide magnitude = across < 0 ? -across : across;
    return magnitude < (Wide{1} << 62) && magnitude * magnitude <= squared * length;
}

std::vector<SubpathPlace> place_subpaths(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way,
                                         NestingWork& work) {
    return find_places(subpaths, rule, way, work).places;
}

std::vector<SubpathPlace> place_subpaths(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way) {
    NestingWork work;
    return place_subpaths(subpaths, rule, way, work);
}

std::optional<OutlineList> nest_subpaths(std::vector<Outline> subpaths, FillRule rule, NestingWork& work) {
    Placing placing;
    try {
        placing = find_places(subpaths, rule, NestingWay::cheaper, work);
    } catch (const NestingStopped&) {
        return std::nullopt;
    }
    const auto& [places, tree] = placing;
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

OutlineList nest_subpaths(std::vector<Outline> subpaths, FillRule rule) {
    NestingWork work;
    return *nest_subpaths(std::move(subpaths), rule, work);
}

}  // namespace velloro

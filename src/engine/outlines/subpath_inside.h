// Whether one subpath of a fill lies inside another, by the rule that place_subpaths states, one pair at a time: for
// the pairs whose edges meet, where the tolerance of a point on an edge decides, and for every pair whose bounds nest
// in a fill of few subpaths.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/outlines/crossings.h"
#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"

namespace velloro {

class EdgeBands;
class SubpathEdges;

// Twice the signed area of the subpath, exactly: a spike that runs out along a line and back, or a subpath whose
// vertices all lie on one line, has none.
__int128 twice_signed_area(const Outline& subpath);

// The inner bounds lie within the outer ones, widened by the distance.
inline bool bounds_within(const LongRect& inner, const LongRect& outer, int64_t distance) {
    return int64_t{outer.top} - distance <= inner.top && int64_t{outer.left} - distance <= inner.left &&
           inner.bottom <= int64_t{outer.bottom} + distance && inner.right <= int64_t{outer.right} + distance;
}
// The same, and the two meet: a subpath inside another has a point inside it, a vertex or its middle, within both.
inline bool bounds_may_hold(const LongRect& inner, const LongRect& outer, int64_t distance) {
    return bounds_within(inner, outer, distance) && inner.top <= outer.bottom && outer.top <= inner.bottom &&
           inner.left <= outer.right && outer.left <= inner.right;
}
// Two edges touch where an end of one lies within the distance of the other: a curve flattened beside another, or a
// hole that pokes out of its shape by less than that.
bool edges_touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance);
// The edge from a to b crosses the one from c to d, each passing from one side of the other to the other at a point
// that is no end of either, and the two do not touch there. It is inline: the tests ask it of most edges they meet.
inline bool edges_cross(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance) {
    // Such a point lies within the bounds of both, which tell most pairs apart at once.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    const ExactVector ab = ExactVector::between(a, b), cd = ExactVector::between(c, d);
    // Where the bounds meet, no two of the four ends lie further apart across than the widths of the edges added, nor
    // down than their heights: below 2^31 in most fills, where each product of a side fits in 64 bits.
    constexpr int64_t narrow_below = int64_t{1} << 31;
    const bool narrow =
        std::abs(ab.x) + std::abs(cd.x) < narrow_below && std::abs(ab.y) + std::abs(cd.y) < narrow_below;
    const auto side = [narrow](ExactVector u, ExactVector v) {
        if (narrow) {
            const int64_t along = u.x * v.y, across = u.y * v.x;
            return (along > across) - (along < across);
        }
        const __int128 cross = u.cross(v);
        return (cross > 0) - (cross < 0);
    };
    // Most edges whose bounds meet have both ends of the other on one side.
    if (side(ab, ExactVector::between(a, c)) * side(ab, ExactVector::between(a, d)) >= 0) return false;
    if (side(cd, ExactVector::between(c, a)) * side(cd, ExactVector::between(c, b)) >= 0) return false;
    return !edges_touch(a, b, c, d, distance);
}

class SubpathTests {
public:
    SubpathTests(const std::vector<Outline>& subpaths, NestingWork& work);
    ~SubpathTests();

    // Where a vertex of the inner subpath lies outside the other and on none of its edges, which one goes in
    // `outside_vertex`, if asked for; -1 where the test decided otherwise.
    bool lies_inside(size_t inner, size_t outer, int64_t distance, int* outside_vertex = nullptr);
    // Whether the point lies inside the subpath by the even-odd rule, the edges met counted in the meter.
    bool contains(size_t subpath, FixedPoint p);
    // At most how much lies_inside meets for the pair: none where their bounds do not nest or meet, else the inner
    // subpath's own edges, and what its vertices and edges meet of the outer one: where that one's edges are still
    // tested against by bands, those of the bands they reach, and the most of a band for the middle; where they are
    // kept in trees, what they meet there, found by running the searches of the test without testing what they find
    // (which counts in the meter as the searches' own steps), and the most that the even-odd rule meets for the
    // middle. The first time, listing the outer subpath's edges counts too, where it has more than a few, and building
    // its trees where this pair's work turns it to them, in the meter as well. The inner subpath's middle is found
    // then too, where it is not yet known, so that the test meets nothing for it: its try of the middle row counts in
    // the meter alone, as the searches' steps do, and where the other rows are tried, what they met counts in both.
    size_t work(size_t inner, size_t outer, int64_t distance);
    // What `work` said of the pairs so far binds their tests no more: the budget it was said for is given up.
    void forget_said();
    // Where the work of the tests is counted.
    NestingWork& meter() { return meter_; }

private:
    struct Listed;  // the edges of the subpaths kept so far
    struct Kept;

    Listed& listed();
    Kept& kept(size_t subpath);
    // The subpath's `point_within`, found the first time it is asked for.
    const std::optional<FixedPoint>& middle(size_t subpath);
    // Finds it where it is not yet known, and gives what that met beyond the middle row, where no span there is wider
    // than a unit. It is found rather than bounded: the most that a row sweep or a walk of the other rows may meet,
    // the rows times the edges and more, is far beyond what they meet, and would turn such fills to the sweep.
    uint64_t middle_work(size_t subpath);
    // Whether the outer subpath crosses the inner one on its way from its vertex nearest the middle of its bounds,
    // where that vertex lies inside the inner one, as a disc's notch pokes into the discs about the same middle: it is
    // walked along from there both ways round, as long as its edges lie inside, until one crosses. A notch that ends
    // inside the inner one crosses it on its way out to the rim, or at the edge from where it leaves the rim. So a few
    // tests against the inner one's bands tell such a pair apart, where a walk along the inner one would meet its
    // edges up to the crossing. The steps, and what they may meet, come to no more than testing the vertex's two edges
    // against all that the bands list. Both have many edges; for the rest, as for a vertex beyond the inner one's
    // bounds, it tests nothing. `work` counts what it may meet.
    bool pokes_across(size_t inner, size_t outer, int64_t distance);
    // That vertex, where pokes_across tests it, or none. Finding it counts the outer one's edges, once.
    const FixedPoint* poking(size_t inner, size_t outer);
    // Counts what the bands met in so many searches, beyond what the trees would for each at least.
    static void charge(Kept& kept, uint64_t met, uint64_t searches);
    // Whether the edges are tested against in trees, built now where the bands have met more than that takes.
    bool in_trees(Kept& kept);
    static uint64_t bound(const Outline& inner, const EdgeBands& bands);
    static uint64_t bound(const Outline& inner, const SubpathEdges& edges, int64_t distance, uint64_t& probes);

    const std::vector<Outline>& subpaths_;
    NestingWork& meter_;
    std::unique_ptr<Listed> listed_;  // made for the first test, so that a nesting that tests none takes no room for it
    std::vector<int> unchecked_;      // the edges that a test leaves to the end, kept from one test to the next
};

}  // namespace velloro

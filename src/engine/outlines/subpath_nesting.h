// The subpaths that one fill paints, sorted out by which lies inside which, whatever order they come in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"

namespace velloro {

// How a fill decides which side of its subpaths is inside: by the number of subpaths around a point (even-odd), or by
// whether their directions around it add up to something (nonzero).
enum class FillRule { even_odd, nonzero };

// A subpath that lies in no other stays an outline of its own. Of those inside it, each one where the fill changes is a
// boundary; a boundary inside an odd number of others is a hole, an outline with polarity, and the boundaries directly
// inside a hole are its children, islands again by the even-odd rule of its tree. So no tree is deeper than a hole and
// its islands, however deep the subpaths nest. Under the nonzero rule a subpath with the fill on both sides is no
// boundary, and is left out where it lies wholly inside the subpath around it; where it reaches beyond, it stays a
// shape of its own. Outlines that lie across each other stay side by side. The outlines keep the order of their
// subpaths.
OutlineList nest_subpaths(std::vector<Outline> subpaths, FillRule rule = FillRule::even_odd);
// The same with its work counted in the meter; none where the meter's progress asked to stop.
std::optional<OutlineList> nest_subpaths(std::vector<Outline> subpaths, FillRule rule, NestingWork& work);

// How near a point must come to an edge to lie on it: a curve may stand this far, its flatness, from the chords that
// stand for it.
inline constexpr int64_t on_edge_distance = fixed_one / 4;
// How near a point must come to an edge to lie on it exactly: points worked out apart round this far from one line.
inline constexpr int64_t rounding_distance = 2;

// Where a subpath lies among the others of its fill.
//
// The subpaths go by size (`inside_area`), from the largest down: the absolute value of their signed areas, or where
// that is none, the area of their insides by the even-odd rule. Of two of one size the earlier comes first. A subpath
// lies inside one that comes before it, by a distance, when
// 1. its bounds lie within the other's, widened by the distance;
// 2. each of its vertices lies inside the other by the even-odd rule (`edge_crosses_ray`), or on an edge of it within
//    the distance (`point_near_edge`);
// 3. no edge of it crosses an edge of the other, each passing from one side of the other to the other side at a point
//    that is no end of either, unless the two touch there: an end of one lies on the other within the distance;
// 4. one of its vertices lies inside the other and on none of its edges within the distance, or else it has a middle
//    (`point_within`), which lies inside the other.
// A subpath with no inside, as a spike that runs out along a line and back, lies inside none, and none inside it; one
// whose lobes run opposite ways has an inside, though its signed area comes to nothing. The subpath `around`
// it is the last of those it lies inside by the on-edge distance. A subpath that is no boundary is `apart` where it
// does not lie inside the subpath around it by the rounding distance.
struct SubpathPlace {
    size_t around = SIZE_MAX;  // none
    bool boundary = true;      // the fill changes across it
    bool hole = false;         // inside an odd number of the boundaries around it: a hole, where it is a boundary
    bool apart = false;        // no boundary, yet a shape of its own
};
// Ways to the same places: a sweep of the fill, or testing pairs of subpaths whose bounds nest, found in a grid or by
// rank alone, which takes less work where the subpaths are few, or small beside the fill, or nest in one another.
// `cheaper` tests pairs where they come to no more work than a fixed amount for each edge of the fill, and otherwise
// sweeps; where the grid's candidates alone come to too much, as where many small subpaths lie in a clump, it first
// tests each against those whose bounds touch its own, found in a grid of cells as wide as most subpaths (`touching`
// alone, which sweeps where that runs out), with a budget for each edge and level of the edges. Where the grid's tests
// would meet too much, or the sweep takes off half of what it meets at first, it
// tests pairs by a tree of the bounds, in order of size, or after the sweep, in its order once the tree is built, with
// a budget for each edge and level of the edges, and sweeps only where that runs out. After the sweep, where the
// searches for the subpaths that it took off meet too much, as where rings about one middle touch one another and hold
// none of the small subpaths in their bounds, the rest are placed by trees of their tops, in turns with the searches;
// `tops` puts them all off so, and begins the turns at a unit of work for each edge. The tests compare each way with a
// plain reference.
enum class NestingWay { cheaper, sweep, grid, ranks, tops, touching };
std::vector<SubpathPlace> place_subpaths(const std::vector<Outline>& subpaths, FillRule rule,
                                         NestingWay way = NestingWay::cheaper);
// With the work counted in the meter, which throws NestingStopped where its progress asks to stop.
std::vector<SubpathPlace> place_subpaths(const std::vector<Outline>& subpaths, FillRule rule, NestingWay way,
                                         NestingWork& work);

// The same, exactly, for a distance under 2^28: of the edge's nearer end, where the point lies beyond that end along
// the edge, else of the edge's line.
bool point_near_edge_exactly(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance);
// Whether the point lies within the distance of the edge from a to b. It is inline: the tests of a pair ask it of each
// vertex and each edge they meet, and most points lie beyond the edge's bounds.
inline bool point_near_edge(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
    if (p.x < std::min(a.x, b.x) - distance || p.x > std::max(a.x, b.x) + distance ||
        p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance)
        return false;
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
    // The nearest point of the edge is the end that the point lies beyond along it, where there is one, as the
    // quotient clamped to the edge would say: only a point between the ends needs the division.
    const double length = dx * dx + dy * dy, projected = px * dx + py * dy;
    const double along = projected <= 0 ? 0 : projected >= length ? 1 : projected / length;
    const double ox = px - along * dx, oy = py - along * dy;
    // Rounding moves each of ox and oy by less than 2^-18, and so the square by far less than this: only a point
    // that lies that close to the distance, as a corner a quarter of a pixel from a slanted side, wants the exact test.
    const double squared = ox * ox + oy * oy, limit = static_cast<double>(distance) * static_cast<double>(distance);
    const double margin = (limit + 16) * 0x1p-16;
    if (squared < limit - margin) return true;
    if (squared > limit + margin) return false;
    return point_near_edge_exactly(p, a, b, distance);
}
// A point inside the subpath, away from its edges where it can be: the middle of its widest span across the middle
// row, or where no span there is wider than a unit, as where a spike runs out along a line and back, across the first
// row from the top that lies halfway between two rows of vertices and has one. Where none has, as where a bow tie's
// only such row runs through its crossing, the highest and the lowest rows between each two rows of vertices where
// two of its edges cross, rounded down, count as rows of vertices too, and the rows halfway between those from the top
// are tried. None where no row has.
std::optional<FixedPoint> point_within(const Outline& subpath);
// The same with its work counted in the meter: the vertices, times their log for a subpath that does not cross itself;
// for one that does, the edges across each two rows of vertices tried, times their log where the rows of its
// crossings are looked for.
std::optional<FixedPoint> point_within(const Outline& subpath, NestingWork& work);
// Its two steps: the widest span across the middle row, which counts the edges, and where that finds none, the rows
// between rows of vertices from the top, which count the rest.
std::optional<FixedPoint> point_within_middle_row(const Outline& subpath, NestingWork& work);
std::optional<FixedPoint> point_within_other_rows(const Outline& subpath, NestingWork& work);

}  // namespace velloro

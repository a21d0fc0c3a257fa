// Edges indexed for what lies near a point and what crosses an edge: a tree of the slabs between their rows, another of
// the slabs between their columns, and a tree of their vertices.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/outlines/point_ranges.h"
#include "engine/outlines/slab_tree.h"

namespace velloro {

// About what indexing so many edges takes, before it is done: each edge for each halving of their number, four times
// over.
inline uint64_t index_work(uint64_t edges) { return 4 * edges * static_cast<uint64_t>(std::bit_width(edges)); }

struct EdgeIndex {
    SlabTree rows;     // each edge that is not horizontal, x across y
    SlabTree columns;  // each shallow edge, y across x
    PointRanges vertices;

    // Of so many edges, numbered from 0, each from and to the points that `ends` gives, and of vertices that hold an
    // end of each, which stay where they are while the index is used. What building takes beyond reading the edges,
    // each entry of the trees sorted into place and the vertices' halves, goes to `built` as each part of the
    // three is done, so that a stop is seen between them.
    template <class Ends, class Built>
    static EdgeIndex of(size_t edges, Ends ends, std::span<const FixedPoint> vertices, Built built);
    // Visits, a run of a tree's segments or of vertices at a time, whose edges are those that leave and reach each,
    // the edges that may lie within the distance of p, and at least every one that does, until a visit returns true.
    template <class Visit>
    bool any_near(FixedPoint p, int64_t distance, uint64_t& met, Visit& visit) const;

    static AxisPoint in_rows(FixedPoint p) { return {p.x, p.y}; }
    static AxisPoint in_columns(FixedPoint p) { return {p.y, p.x}; }
};

template <class Ends, class Built>
EdgeIndex EdgeIndex::of(size_t edges, Ends ends, std::span<const FixedPoint> vertices, Built built) {
    // Nearer horizontal than vertical, a horizontal edge too.
    const auto shallow = [](FixedPoint a, FixedPoint b) {
        return std::abs(int64_t{b.y} - a.y) < std::abs(int64_t{b.x} - a.x);
    };
    std::vector<SlabTree::Segment> rows, columns;
    for (size_t i = 0; i < edges; ++i) {
        auto [a, b] = ends(i);
        const auto edge = static_cast<uint32_t>(i);
        if (a.y != b.y) {
            if (a.y > b.y) std::swap(a, b);
            rows.push_back({a.x, a.y, b.x, b.y, edge});
        }
        if (shallow(a, b)) {
            if (a.x > b.x) std::swap(a, b);
            columns.push_back({a.y, a.x, b.y, b.x, edge});
        }
    }
    const std::function<void(uint64_t)> each_part = built;
    SlabTree row_tree(std::move(rows), each_part);
    SlabTree column_tree(std::move(columns), each_part);
    PointRanges points(vertices);
    const uint64_t halved = points.entries();
    built(2 * halved * static_cast<uint64_t>(std::bit_width(halved)));
    return {std::move(row_tree), std::move(column_tree), std::move(points)};
}

// Where `point_near_edge` finds an edge within the distance, the edge comes within r = distance + 2 of p: the test
// rounds its few products of coordinates below 2^33 by a part in 2^52 or so, far less than a unit. Let q be a point of
// the edge within r of p. A steep edge (as far down as across, or further) is in the tree of rows. Where p's row lies
// below its top and down to its bottom, it is on p's path in that tree, and passes the row within
// |q.x - p.x| + |q.y - p.y| <= sqrt(2) r of p across, since it runs no further across than down. Elsewhere, its end
// at the row nearer p's lies between q's row and p's, so within r of p down and, the edge being steep, within
// |q.y - p.y| + |q.x - p.x| <= sqrt(2) r across: a vertex in the square of half-side sqrt(2) r about p. A shallow edge
// is the same in the tree of columns, with x and y swapped, and an edge of no length is a vertex. Within a node of a
// tree, the edges pass a row in order, so those that pass within the reach of p are a run found by halving. So the
// runs of both trees within sqrt(2) r of p across, and the edges of the vertices in that square, hold every edge
// within the distance, and each of them lies within 2 r of p.
template <class Visit>
bool EdgeIndex::any_near(FixedPoint p, int64_t distance, uint64_t& met, Visit& visit) const {
    const int64_t r = distance + 2, reach = r + r / 2 + 1;  // beyond sqrt(2) r
    return rows.any_across(in_rows(p), reach, met, [&](SlabTree::Entries run) { return visit.segments(rows, run); }) ||
           columns.any_across(in_columns(p), reach, met,
                              [&](SlabTree::Entries run) { return visit.segments(columns, run); }) ||
           vertices.any_within(p, reach, met, [&](PointRanges::Indices run) { return visit.vertices(run); });
}

}  // namespace velloro

// The edges of one subpath, kept for the nesting's tests of points and edges against it: walked through, one by one,
// until they are indexed in a tree of the slabs between the subpath's rows, for the even-odd rule and for what crosses
// an edge, another of the slabs between its columns, and a tree of its vertices, for what lies near a point. A subpath
// of a few edges is always walked through.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/outlines/outline.h"

namespace velloro {

class NestingWork;

enum class Place { outside, on_edge, inside };

class SubpathEdges {
public:
    explicit SubpathEdges(const Outline& contour);
    ~SubpathEdges();

    // Whether it has more than a few edges, and so may be indexed.
    bool indexable() const;
    bool indexed() const { return index_ != nullptr; }
    int edges() const { return contour_.count(); }
    // About what indexing takes, before it is done: each edge for each halving of their number, four times over.
    uint64_t index_work() const;
    // Counts what it takes in `built`, and as it goes in the meter, where there is one.
    void index(NestingWork* meter = nullptr);
    // Forgets the index, and walks through the edges again.
    void drop();

    // On an edge within the distance (`point_near_edge`), which is at most the on-edge distance; else inside by the
    // even-odd rule (`edge_crosses_ray`).
    Place place(FixedPoint p, int64_t distance) const;
    // Inside by the even-odd rule.
    bool contains(FixedPoint p) const;
    // Whether no edge comes within the distance of the point (`point_near_edge`), of any size, found by testing no
    // more than `most` edges: false where it would take more.
    bool clear_around(FixedPoint p, int64_t distance, uint64_t most) const;
    // Whether an edge crosses the edge from a to b, each passing from one side of the other to the other at a point
    // that is no end of either, where the two do not touch (`edges_touch`) within the distance.
    bool crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const;

    // How many edges, and places in an order, the tests have met so far.
    uint64_t met() const { return met_; }
    // How much indexing took: the edges read, and each entry sorted into place.
    uint64_t built() const { return built_; }
    // At most what `place`, `crossed_by`, `clear_around` and `contains` meet for these arguments, for any point in
    // the last case. What finding that meets goes to `probes`.
    uint64_t place_work(FixedPoint p, int64_t distance, uint64_t& probes) const;
    uint64_t crossing_work(FixedPoint a, FixedPoint b, uint64_t& probes) const;
    uint64_t contains_work() const;
    uint64_t clear_work(FixedPoint p, int64_t distance, uint64_t most, uint64_t& probes) const;

private:
    struct Index;
    struct Near;
    struct Counted;

    bool covers(FixedPoint p) const;
    bool misses(FixedPoint a, FixedPoint b) const;
    template <class Visit>
    bool any_near(FixedPoint p, int64_t distance, uint64_t& met, Visit& visit) const;
    template <class Visit>
    bool any_meeting(FixedPoint a, FixedPoint b, uint64_t& met, Visit& visit) const;

    const Outline& contour_;
    std::unique_ptr<const Index> index_;  // none for a few edges
    uint64_t built_ = 0;
    mutable uint64_t met_ = 0;
};

}  // namespace velloro

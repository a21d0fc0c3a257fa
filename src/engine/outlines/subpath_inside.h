// Whether one subpath of a fill lies inside another, by the rule that place_subpaths states, one pair at a time: for
// the pairs whose edges meet, where the tolerance of a point on an edge decides, and for every pair whose bounds nest
// in a fill of few subpaths.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"

namespace velloro {

class SubpathEdges;

// Twice the signed area of the subpath, exactly: a spike that runs out along a line and back, or a subpath whose
// vertices all lie on one line, has none.
__int128 twice_signed_area(const Outline& subpath);

// The inner bounds lie within the outer ones, widened by the distance.
bool bounds_within(const LongRect& inner, const LongRect& outer, int64_t distance);
// Two edges touch where an end of one lies within the distance of the other: a curve flattened beside another, or a
// hole that pokes out of its shape by less than that.
bool edges_touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance);

class SubpathTests {
public:
    SubpathTests(const std::vector<Outline>& subpaths, NestingWork& work);
    ~SubpathTests();

    bool lies_inside(size_t inner, size_t outer, int64_t distance);
    // At most how much lies_inside meets for the pair: none where their bounds do not nest, else the inner subpath's
    // own edges, for its middle, and for the outer one, where its edges are kept in trees, what its vertices and edges
    // meet there, found by running the searches of the test without testing what they find (which counts in the meter
    // as the searches' own steps), and the most that the even-odd rule meets for the middle; where its edges are
    // walked through, each of them for each vertex and each edge. The first time, building what keeps the outer
    // subpath's edges counts too, in the meter as well.
    size_t work(size_t inner, size_t outer, int64_t distance);
    // Where the work of the tests is counted.
    NestingWork& meter() { return meter_; }

private:
    struct Listed;  // the edges of the subpaths kept so far
    struct Kept;

    Kept& kept(size_t subpath);
    // Whether the edges are still walked through, with so much more walking; else they are indexed, now if not before.
    bool walks_on(Kept& kept, uint64_t walking);
    static bool test(const Outline& subpath, const SubpathEdges& edges, int64_t distance);
    static uint64_t walking(const Outline& inner, const SubpathEdges& edges);
    static uint64_t bound(const Outline& inner, const SubpathEdges& edges, int64_t distance, uint64_t& probes);

    const std::vector<Outline>& subpaths_;
    NestingWork& meter_;
    std::unique_ptr<Listed> listed_;
};

}  // namespace velloro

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
    // At most how many edges lies_inside meets for the pair: none where their bounds do not nest, else the inner
    // subpath's own, for its middle, and those of the outer one that its vertices and edges meet, by band. The first
    // time, listing the outer subpath's edges by band counts as meeting each of them.
    size_t work(size_t inner, size_t outer, int64_t distance);
    // Where the work of the tests is counted.
    NestingWork& meter() { return meter_; }

private:
    class EdgeBands;
    const EdgeBands& bands(size_t subpath);
    // Finding the inner subpath's middle, where it takes one, counts its own work in the meter.
    static bool test(const Outline& subpath, const EdgeBands& edges, int64_t distance, NestingWork& work);

    struct Listed;  // the bands of the subpaths listed so far

    const std::vector<Outline>& subpaths_;
    NestingWork& meter_;
    std::unique_ptr<Listed> listed_;
};

}  // namespace velloro

// Whether one subpath of a fill lies inside another, by the rule that place_subpaths states, one pair at a time: for
// the few pairs whose edges meet, where the tolerance of a point on an edge decides.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/outlines/outline.h"

namespace velloro {

// Two edges touch where an end of one lies within the distance of the other: a curve flattened beside another, or a
// hole that pokes out of its shape by less than that.
bool edges_touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance);

class SubpathTests {
public:
    explicit SubpathTests(const std::vector<Outline>& subpaths);
    ~SubpathTests();

    bool lies_inside(size_t inner, size_t outer, int64_t distance);
    // The same where the test meets no more edges than the budget, which it spends, else none. Listing the outer
    // subpath's edges by band, the first time, counts as meeting each of them.
    std::optional<bool> lies_inside(size_t inner, size_t outer, int64_t distance, size_t& budget);

private:
    class EdgeBands;
    const EdgeBands& bands(size_t subpath);

    const std::vector<Outline>& subpaths_;
    std::vector<std::unique_ptr<EdgeBands>> bands_;
};

}  // namespace velloro

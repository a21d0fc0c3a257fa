// The edges of one subpath listed by uniform bands across it, so that a test of a point or an edge meets only the
// edges that reach its bands: cheap to list, and cheap to test against where the edges spread over the bands, but a
// band may hold most of them (a tall side that zigzags, a comb of tiny teeth, a 256th of a circle of many edges).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_edges.h"

namespace velloro {

class EdgeBands {
public:
    explicit EdgeBands(const Outline& contour);

    // As SubpathEdges's tests of the same names.
    Place place(FixedPoint p, int64_t distance) const;
    bool contains(FixedPoint p) const;
    bool crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const;

    // How many edges the tests have met so far.
    uint64_t met() const { return met_; }
    // At most how many edges the tests of a vertex at a, and of the edge from a to b, meet.
    uint64_t met_by(FixedPoint a, FixedPoint b) const;
    // At most how many edges `contains` meets, for any point.
    uint64_t contains_work() const { return most_in_band_; }

private:
    std::pair<int, int> reach(int i) const;
    bool covers(FixedPoint p) const;
    int band(int64_t y) const;
    template <class Visit>
    bool any_in_band(int k, Visit visit) const;
    uint64_t listed_before(int k) const;

    const Outline& contour_;
    int bands_ = 1;
    int64_t top_ = 0, height_ = 1;
    std::vector<size_t> starts_;  // where each band's edges begin in edges_, where there is more than one band
    std::vector<uint32_t> edges_;
    uint64_t most_in_band_ = 0;
    mutable uint64_t met_ = 0;
};

}  // namespace velloro

// The edges of many subpaths, indexed for those of the subpaths that pass near a point.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/outlines/edge_index.h"
#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {

class NearEdges {
public:
    // Of the listed subpaths, as the fill numbers them, the edges that may come within the on-edge distance of one of
    // the points wanted: the searches ask for no others. Reading the edges counts in the meter, and so does looking
    // for such points and building, as indexing one subpath does.
    NearEdges(const std::vector<Outline>& subpaths, const std::vector<size_t>& listed,
              const std::vector<FixedPoint>& wanted, NestingWork& meter);

    // Visits each listed subpath with an edge within the distance of p (`point_near_edge`), once for each such edge,
    // in no order, for a point wanted and a distance no further than the on-edge one. Each edge that the search
    // meets counts in `met`, and so does each step of the search. The edges met are those that pass within about
    // twice the distance of p, and the steps those of the trees' paths to p.
    template <class Visit>
    void each_near(FixedPoint p, int64_t distance, uint64_t& met, Visit visit) const;

private:
    std::vector<FixedPoint> ends_;  // of each edge kept, where it begins and where it ends
    std::vector<size_t> owner_;     // of each edge kept, its subpath
    std::optional<EdgeIndex> index_;
};

template <class Visit>
void NearEdges::each_near(FixedPoint p, int64_t distance, uint64_t& met, Visit visit) const {
    struct Near {
        const NearEdges& edges;
        FixedPoint p;
        int64_t distance;
        uint64_t& met;
        Visit& visit;

        void test(uint32_t edge) const {
            ++met;
            if (point_near_edge(p, edges.ends_[2 * edge], edges.ends_[2 * edge + 1], distance))
                visit(edges.owner_[edge]);
        }
        bool segments(const SlabTree& tree, SlabTree::Entries run) const {
            for (const uint32_t i : run) test(tree.segment(i).edge);
            return false;
        }
        // Each vertex is an end of one edge.
        bool vertices(PointRanges::Indices run) const {
            for (const uint32_t v : run) test(v / 2);
            return false;
        }
    } near{*this, p, distance, met, visit};
    if (index_) index_->any_near(p, distance, met, near);
}

}  // namespace velloro

// The subpaths that search for what holds them, placed all at once by going through those that may hold them: a tree of
// a point of each, which each of those searches by its own edges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_inside.h"

namespace velloro {

// Each search asks, of the subpaths from a first rank to before an end, for the last that it lies inside, by the
// rule. A subpath that lies inside another has each vertex inside it or on one of its edges, within the on-edge
// distance: so the searching subpaths are kept by their first vertex, in a tree of boxes over those points, and each
// subpath that may hold them, from the last rank down, goes down the tree with its edges, keeping at each box only
// those that come within the distance of it. A box that none of them comes near lies wholly inside the subpath or
// wholly outside it, which one point tells: the searches of a box inside are candidates, and each is tested, and those
// of a box outside are passed over, however many. So where many subpaths of one middle hold one another's bounds and
// none holds the others, as rings about small squares, each ring meets the points near its own edges, not every point
// within its bounds. A search leaves the tree once something holds it, or its ranks are gone through. The edges kept
// down one path come to a few times the subpath's at most: past that, as where many long edges pass near every box,
// each point below is a candidate.
class TopsTree {
public:
    struct Search {
        uint32_t subpath;             // in the fill
        uint32_t first, end;          // the ranks it may find
        uint32_t found = UINT32_MAX;  // the rank of what holds it, once found
    };
    // Building the tree counts the searches times the levels.
    TopsTree(const std::vector<Outline>& subpaths, std::vector<Search> searches, NestingWork& meter);

    // Goes on down the ranks, testing the searches against the subpath of each rank that `holders` gives (by rank,
    // its place in the fill, or none), until all are gone through or what it met in this call passes the budget: then
    // the rank under way is gone through again the next time. Each box met counts one in the meter, and so does each
    // edge kept for it and each level that a search passes as it joins or leaves. Says whether the ranks are all gone
    // through.
    bool go_down(const std::vector<uint32_t>& holders, SubpathTests& tests, uint64_t budget);
    // Every search has been tested against every rank from this one on, where it may find that rank.
    uint32_t next_rank() const { return next_rank_; }
    const std::vector<Search>& searches() const { return searches_; }
    // A search settled by other means leaves the tree: what holds it, if anything, at that rank.
    void settle(size_t search, uint32_t found);
    bool settled(size_t search) const { return state_[search] == State::done; }

private:
    enum class State : uint8_t { waiting, active, done };
    struct Node {
        int32_t top, left, bottom, right;  // of its points
        uint32_t begin, end;               // its points in the tree's order
        uint32_t first_child;              // or none for a leaf
        uint32_t parent;
    };
    static constexpr uint32_t none = UINT32_MAX;
    static constexpr uint32_t leaf_points = 32;

    void build(uint32_t node, uint32_t begin, uint32_t end, uint32_t parent);
    void activate(uint32_t search);
    void deactivate(uint32_t search);
    // Goes down the tree with the subpath's edges; false where the budget ran out on the way.
    bool search_with(uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at);
    bool visit(uint32_t node, size_t begin, size_t end, uint32_t subpath, uint32_t rank, SubpathTests& tests,
               uint64_t stop_at);
    bool test_all(uint32_t node, uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at);
    void test(uint32_t point, uint32_t subpath, uint32_t rank, SubpathTests& tests);

    const std::vector<Outline>& subpaths_;
    NestingWork& meter_;
    std::vector<Search> searches_;
    std::vector<State> state_;
    struct Item {
        FixedPoint at;
        uint32_t search;
    };
    std::vector<Item> items_;          // the points while the tree is built
    std::vector<uint32_t> search_of_;  // of each point, in the tree's order
    std::vector<uint32_t> slot_;       // of each search's point
    std::vector<uint32_t> leaf_of_;    // of each point
    std::vector<bool> active_point_;
    std::vector<Node> nodes_;
    std::vector<uint32_t> active_;             // of each node, the active points below it
    std::vector<uint32_t> by_end_, by_first_;  // the searches from the greatest end, and from the greatest first
    size_t begun_ = 0, ended_ = 0;             // how many of the first have begun, and of the second have ended
    uint32_t next_rank_;
    std::vector<uint32_t> kept_;  // the edges kept at each box down the path, one after another
};

}  // namespace velloro

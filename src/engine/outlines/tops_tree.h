// The subpaths that search for what holds them, placed all at once by going through those that may hold them: a tree of
// a point of each, which each of those searches by its own edges.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_inside.h"

namespace velloro {

// Each search asks, of the subpaths from a first rank to before an end, for the last that it lies inside, by the
// rule. A subpath that lies inside another has each vertex inside it or on one of its edges, within the on-edge
// distance: so the searching subpaths are kept by one vertex each, their top, in a tree of boxes over those points,
// and each subpath that may hold them, from the last rank down, goes down the tree with its edges, keeping at each box
// only those that come within the distance of it. A box that none of them comes near lies wholly inside the subpath or
// wholly outside it, which one point tells: the searches of a box inside are candidates, and each is tested, and those
// of a box outside are passed over, however many. So where many subpaths of one middle hold one another's bounds and
// none holds the others, as rings about small squares, each ring meets the points near its own edges, not every point
// within its bounds. In a box that edges come near, a point that none of them comes within the distance of lies on the
// side of the subpath that another such point there lies on, or on the other, as the kept edges between the two say:
// so only the points near its edges and those inside it are tested, not every point of a box that a long edge passes
// through, as where strokes at all angles pass through boxes of small marks. An edge goes through about as many boxes
// as it is long beside their width, up to about the square root of the boxes for one across the whole tree: so long
// edges across many tops spread over the fill, such as those strokes, meet more than the log of the tops for each. A
// search leaves the tree once something holds it, or its ranks are gone through. The edges kept down one path come to
// a few times the subpath's at most: past that, as where many long edges pass near every box, each point below is a
// candidate.
//
// A search's top is its subpath's first vertex at first. Where a test finds another vertex outside the subpath tested
// against and on none of its edges, that vertex is its top from then on: where many subpaths touch along one line and
// begin on it, as rings with one side along a line, each leaves the line at its first test and meets no more of the
// rings that it touches there. The searches so moved go into trees of their own, made once a holder has gone down
// them all: the new ones together with those still kept in each last tree up to twice as large as they come to, so
// that each tree is more than twice the next and the trees of moved searches come to one more than log2 of the
// searches at most, and a search goes into a new tree a few times log2 of the searches for each move at most.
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
    // edge kept for it, each such edge that a point of a leaf is checked against, each level that a search passes as
    // it joins or leaves, and each search built into a tree, times the tree's levels. Says whether the ranks are all
    // gone through.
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
    // A search kept in a tree, with what its tests read: its subpath, its vertex that the tree keeps it by and where
    // that lies, and its subpath's bounds, which tell most of the points of a box apart from what goes down to it
    // without reading the subpath.
    struct Point {
        FixedPoint at;
        uint32_t search, subpath;
        int top;
        LongRect bounds;
    };
    // A tree of boxes over the tops of some of the searches.
    struct Tree {
        std::vector<Node> nodes;
        std::vector<Point> points;        // in the tree's order
        std::vector<bool> active_point;   // of each point, whose search is active and still kept here
        std::vector<uint32_t> active;     // of each node, the active points below it
        size_t built = 0;                 // the points it was built of
    };

    // Builds a tree of the points, each the top of its search, active where `active` and else waiting.
    Tree build(std::vector<Point>& items, bool active);
    void build_node(Tree& tree, std::vector<Point>& items, uint32_t node, uint32_t begin, uint32_t end, uint32_t parent,
                    SaidWork& said);
    void activate(uint32_t search);
    void deactivate(uint32_t search);
    // Takes the active search out of the tree it is kept in.
    void leave(uint32_t search);
    // The active searches below each box from the leaf up, one more where it joins, else one fewer.
    void count_along(Tree& tree, uint32_t leaf, bool join);
    // Keeps the searches that their tests moved by their new tops, in a tree of their own.
    void move_searches();
    // Goes down each tree with the subpath's edges; false where the budget ran out on the way.
    bool search_with(uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at);
    bool search_tree(Tree& tree, uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at);
    bool visit(Tree& tree, uint32_t node, size_t begin, size_t end, uint32_t subpath, uint32_t rank,
               SubpathTests& tests, uint64_t stop_at);
    bool test_all(Tree& tree, uint32_t node, uint32_t subpath, uint32_t rank, SubpathTests& tests, uint64_t stop_at);
    void test_leaf(Tree& tree, uint32_t leaf, uint32_t subpath, uint32_t rank, SubpathTests& tests);
    // The same of a leaf that the edges kept from `begin` to before `end` come near: a point that none of them comes
    // within the distance of is tested only where it lies inside the subpath.
    void test_leaf_near(Tree& tree, uint32_t leaf, size_t begin, size_t end, uint32_t subpath, uint32_t rank,
                        SubpathTests& tests);
    void test(const Point& point, uint32_t subpath, uint32_t rank, SubpathTests& tests);

    const std::vector<Outline>& subpaths_;
    NestingWork& meter_;
    std::vector<Search> searches_;
    std::vector<State> state_;
    // The first of all the searches by their first vertices, then those moved, each more than twice the next.
    std::vector<Tree> trees_;
    std::vector<uint32_t> tree_of_, slot_, leaf_of_;  // of each search, where its top is kept now
    std::vector<std::pair<uint32_t, int>> moves_;     // of searches, to the vertices their tests found outside, once
                                                      // the holder is gone down the trees
    size_t active_count_ = 0;
    std::vector<uint32_t> by_end_, by_first_;  // the searches from the greatest end, and from the greatest first
    size_t begun_ = 0, ended_ = 0;             // how many of the first have begun, and of the second have ended
    uint32_t next_rank_;
    std::vector<uint32_t> kept_;  // the edges kept at each box down the path, one after another
};

}  // namespace velloro

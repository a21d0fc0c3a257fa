// The work of one nesting, counted as it goes, and the way it is stopped.
#pragma once

#include <cstdint>

#include "base/progress.h"

namespace velloro {

// Where a nesting shows on a progress bar: from `from` towards `to`, of 0 to progress_full, by the doublings of its
// work over the expected amount, which may be far off either way: a third of the way after 256 times that amount, half
// way after 65,536 times, and on ever more slowly, so that the bar neither runs to its end early nor stops. With `to`
// no further than `from`, it shows nothing.
struct NestingStretch {
    int from = 0, to = 0;
    uint64_t expected = 1;
};

// What most fills of so many edges take to nest, in units of the meter: one for each edge and each halving of the
// edges. A fill whose subpaths cross or touch one another everywhere, as many bars that all cross, or many rectangles
// that share a side, takes thousands of times as much.
uint64_t expected_nesting_work(uint64_t edges);

// One meter of all the work of a nesting: each edge read for the sizes and laid out for the line, each edge that a
// point test meets, each candidate tried, the sorts of the subpaths by size and by where they begin (S log2 S each) and
// of the vertices before the line moves (E log2 E), each step of the line (an edge that joins, leaves or crosses
// another), each contact and toggle, and the building of trees and indexes, each as it goes. Every so many units it
// shows the work on the progress and asks it whether to stop; where it is told to, the nesting ends at once by throwing
// NestingStopped, and what it had found is lost.
class NestingWork {
public:
    explicit NestingWork(Progress& progress = no_progress(), NestingStretch stretch = {})
        : progress_(progress), stretch_(stretch) {}

    void add(uint64_t units) {
        units_ += units;
        if (units_ >= next_look_) look();
    }
    uint64_t units() const { return units_; }

private:
    void look();

    // About a millisecond's work, so that a stop is seen at once.
    static constexpr uint64_t look_every = uint64_t{1} << 18;

    Progress& progress_;
    NestingStretch stretch_;
    uint64_t units_ = 0, next_look_ = look_every;
};

struct NestingStopped {};

// Work said before it is done, as the building of a tree, counted in the meter as it goes, so that a stop is seen
// while it is under way, and never beyond what was said: the rest once it is done.
class SaidWork {
public:
    SaidWork(NestingWork& meter, uint64_t work) : meter_(meter), work_(work) {}
    void add(uint64_t units) {
        units = units < work_ - counted_ ? units : work_ - counted_;
        meter_.add(units);
        counted_ += units;
    }
    void add_rest() { add(work_ - counted_); }

private:
    NestingWork& meter_;
    uint64_t work_, counted_ = 0;
};

// About how many units of work a fill of E edges takes for each edge and each of log2 E: the fills of the tests that
// once grew faster than their edges stay within this many times E log2 E. Many small subpaths close together are tested
// in cells about as wide as most of them, each against those whose bounds touch its own, with no more listings in the
// cells than twice the edges, until those tests come to four units for each edge and level. Where many subpaths touch
// or cross others, each of those is tested against the larger ones whose bounds hold its own, from the nearest, until
// those tests come to four units for each edge and level; the rest are then placed by trees of their tops in turns with
// those tests, each turn twice the last, so that the two take about four times the cheaper at most. Down the trees,
// each larger subpath meets the boxes of tops near its edges: about the log of the tops for an edge no longer than the
// space between them, and for a longer one the boxes it passes through, up to about the square root of the tops for an
// edge across the fill, so that long edges at all angles across many tops, as strokes across small marks, or bars of
// many lengths across one another, meet more than the log for each. It tests the subpaths whose top, a vertex of each,
// lies inside it or within the on-edge distance of its edges: their first vertex, until a test finds another outside
// the larger one and on none of its edges, which is their top from then on. So the work grows as the pairs where one
// holds the other's top, or has it on an edge, and does not hold the other, as where discs about one middle each cross
// a notch of every larger one, and not as the pairs whose bounds nest, nor those that touch where the smaller one
// leaves the larger at another vertex, as of open rings about one middle that touch along one side, each begun on it.
// The search for pairs by their bounds meets about the log of the subpaths for each where their bounds are spread, and
// never more than their number to the power 6/7. A subpath that crosses itself more times than it has edges leaves the
// line too, and a test of a point against it may meet most of its edges, so many subpaths inside such a one cost their
// number times its edges; its middle, where no row halfway between its rows of vertices has one, costs the edges across
// each two of those rows, times their log.
inline constexpr double work_for_each_edge_and_level = 16;

}  // namespace velloro

// How much a subpath of a fill holds, by which the nesting orders its subpaths.
#pragma once

#include <vector>

#include "engine/outlines/nesting_work.h"
#include "engine/outlines/outline.h"

namespace velloro {

// The area of the subpath's inside by the even-odd rule, in square pixels. Where its signed area is something, the
// size of that; where it is none, as where lobes of opposite direction cross, the inside is worked out anew, between
// each two rows of its vertices and, within those, between the rows where its edges cross. A spike that runs out
// along a line and back, a subpath whose vertices all lie on one line, or one that runs each of its edges both ways
// has no inside. The work of a subpath of no signed area counts in the meter: the edges that reach across each band
// between two rows of its vertices, by their logarithm, and their square in a band where some of them cross.
double inside_area(const Outline& subpath, NestingWork& work);

// The sizes of the subpaths, and which of them have no inside: those hold nothing and lie inside nothing. Their order
// by size counts S log2 S in the meter, besides what each inside area counts.
struct SubpathSizes {
    std::vector<double> signed_areas;  // contour_signed_area, worked out once for both
    std::vector<double> areas;
    std::vector<bool> hold_nothing;
    std::vector<size_t> order;     // by `areas`, from the largest down; of two of one size the earlier first
    std::vector<FixedPoint> tops;  // the first vertex of each down the fill, then across, where the sweep meets it
    std::vector<bool> left_down;   // twice the signed area, exactly, is below none: it runs clockwise on the screen
    size_t edges = 0;              // of all the subpaths
};
SubpathSizes subpath_sizes(const std::vector<Outline>& subpaths, NestingWork& work);

}  // namespace velloro

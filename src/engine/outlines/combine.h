// Adding one outline to others, and cutting it out of them.
#pragma once

#include "engine/outlines/outline.h"

namespace velloro {

enum class BooleanOperation { intersection, a_minus_b, b_minus_a, united };

struct Combination {
    OutlineList outlines;  // normalised, with no flag set; an island in a hole is an outline of its own
    bool crossed = false;  // the operands' edges met somewhere
};

// The trees of b must not overlap one another. Any contour may touch or cross itself, and run either way.
Combination combine_outline_trees(BooleanOperation operation, const Outline& a, const OutlineList& b);

enum class CombineMode { replace, add, subtract, pressure_band };

// What the selected outlines of the list become when the new one is added to them or subtracted from them.
OutlineList combine_with_selection(const OutlineList& list, const Outline& added, CombineMode mode);

}  // namespace velloro

// The subpaths that one fill paints, sorted out by which lies inside which, whatever order they come in.
#pragma once

#include <vector>

#include "engine/outlines/outline.h"

namespace velloro {

// How a fill decides which side of its subpaths is inside: by the number of subpaths around a point (even-odd), or by
// whether their directions around it add up to something (nonzero).
enum class FillRule { even_odd, nonzero };

// A subpath that lies in no other stays an outline of its own. Of those inside it, each one where the fill changes is a
// boundary; a boundary inside an odd number of others is a hole, an outline with polarity, and the boundaries directly
// inside a hole are its children, islands again by the even-odd rule of its tree. So no tree is deeper than a hole and
// its islands, however deep the subpaths nest. Under the nonzero rule a subpath with the fill on both sides is no
// boundary, and is left out where it lies wholly inside the subpath around it; where it reaches beyond, it stays a
// shape of its own. Outlines that lie across each other stay side by side. The outlines keep the order of their
// subpaths.
OutlineList nest_subpaths(std::vector<Outline> subpaths, FillRule rule = FillRule::even_odd);

}  // namespace velloro

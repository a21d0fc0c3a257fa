// The subpaths that one fill paints, sorted out by which lies inside which, whatever order they come in.
#pragma once

#include <vector>

#include "engine/outlines/outline.h"

namespace velloro {

// A subpath that lies in no other stays an outline of its own; one inside such an outline becomes an outline with
// polarity, a hole, and whatever lies inside a hole, at any depth, joins the hole's tree, where the even-odd rule of
// the tree makes it an island again. Outlines that lie across each other stay side by side. The outlines keep the
// order of their subpaths.
OutlineList nest_subpaths(std::vector<Outline> subpaths);

}  // namespace velloro

// A middle of a subpath found row by row, as plainly as its rule in engine/outlines/subpath_nesting.h reads, to judge
// `point_within` by. It takes time in the vertices times the rows: for tests only.
#pragma once

#include <optional>

#include "engine/outlines/outline.h"

namespace velloro {

std::optional<FixedPoint> reference_point_within(const Outline& subpath);

}  // namespace velloro

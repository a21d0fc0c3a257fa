// A middle of a subpath found row by row, as plainly as its rule in engine/outlines/subpath_nesting.h reads, to judge
// `point_within` by. It takes time in the vertices times the rows, and in the square of the edges across two rows of
// vertices where it looks for crossings: for tests only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/outlines/outline.h"

namespace velloro {

std::optional<FixedPoint> reference_point_within(const Outline& subpath);
// The two rows given, of vertices next to each other, and the highest and the lowest rows between them where two edges
// of the subpath cross, rounded down, in order: each pair of edges across them is looked at.
std::vector<int64_t> reference_rows_with_crossings(const Outline& subpath, int64_t top, int64_t bottom);

}  // namespace velloro

// The nesting of a fill's subpaths worked out by testing pairs of them whose bounds nest.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_inside.h"

namespace velloro {

// How much the nesting by pairs may take, for each edge of the fill, where the way is left to the nesting: the work of
// meeting as many edges in tests takes less time than the sweep takes for an edge on the line.
inline constexpr size_t pair_work = 128;

// Each gives the subpath around each, or none, by the rule, in the order by size; none where the budget runs out. A
// subpath that is `flat` holds nothing and lies in nothing.
std::optional<std::vector<size_t>> around_by_rank(const std::vector<Outline>& subpaths,
                                                  const std::vector<size_t>& order, const std::vector<bool>& flat,
                                                  SubpathTests& tests, size_t budget);
std::optional<std::vector<size_t>> around_by_grid(const std::vector<Outline>& subpaths,
                                                  const std::vector<size_t>& order, const std::vector<bool>& flat,
                                                  SubpathTests& tests, size_t budget, size_t rank_budget);

}  // namespace velloro

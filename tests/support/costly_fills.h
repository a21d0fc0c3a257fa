// Fills whose nesting costs more than its edges would suggest, where a step grows faster than the fill, each made at a
// size: about that many edges, give or take a small factor. Their places are known from their shapes.
#pragma once

#include <string>
#include <vector>

#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {

struct CostlyFill {
    const char* name;
    FillRule rule;
    std::vector<Outline> (*make)(int size);
};

// Every kind, in one table, for the meter's tests, the benchmarks and the fuzzer's first inputs.
const std::vector<CostlyFill>& costly_fills();

// Octagons about one middle, from 20 to 460 px across, each with a notch a pixel wide from its rim to a pixel from the
// middle at an angle of its own, so that each crosses the notch of every larger one while its bounds, and those across
// the diagonals, hold every smaller one's: a fill whose nesting tests every pair, for tests that want a long nesting
// from a short file.
std::vector<Outline> notched_octagons(int octagons);

// The fill as an EPS drawing's paths, in pixels, ending in `f` or `f*`: "x y m x y l ... h".
std::string eps_paths_of(const std::vector<Outline>& fill, FillRule rule);

}  // namespace velloro

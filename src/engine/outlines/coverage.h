// Turning an outline into pixels: how many of each pixel's 4 x 4 samples it covers, by the even-odd rule.
#pragma once

#include <span>

#include "engine/outlines/outline.h"

namespace velloro {

inline constexpr int full_coverage = 16;

// Receives the coverage of row y from column x on. Neither the first nor the last value is 0.
using CoverageRow = std::function<void(int y, int x, std::span<const uint8_t> coverage)>;

// Gives the covered rows of an image of that size, from the top down.
void scan_outline(const Outline& outline, int width, int height, const CoverageRow& row);

}  // namespace velloro

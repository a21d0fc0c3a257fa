// The rule of where each subpath of a fill lies (engine/outlines/subpath_nesting.h), written pair by pair as plainly
// as it reads, to judge the nesting's ways by: with its own tests of a point on an edge and of a point within a
// subpath, exact. It takes time in the square of the edges: for tests and fuzzers only.
#pragma once

#include <string>
#include <vector>

#include "engine/outlines/subpath_nesting.h"

namespace velloro {

// Whether the point lies within the distance of the segment from a to b, exactly, for a distance under a pixel.
bool reference_near_segment(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance);

// Whether `inner` lies inside `outer` by the distance, by the four conditions of the rule.
bool reference_lies_inside(const Outline& inner, const Outline& outer, int64_t distance);

// The area of what the subpath holds by the even-odd rule, in square pixels, from every row where its edges begin,
// end or cross.
double reference_inside_area(const Outline& subpath);

std::vector<SubpathPlace> reference_places(const std::vector<Outline>& subpaths, FillRule rule);

// The fill in pixels, a line for each subpath: "x y m x y l ... h".
std::string describe_fill(const std::vector<Outline>& subpaths);

// The nesting's own ways, each of which the reference judges, and their names in messages: the one the import takes,
// which turns to another where its budget runs out, and each of the others alone.
inline constexpr NestingWay nesting_ways[] = {NestingWay::cheaper, NestingWay::sweep, NestingWay::grid,
                                              NestingWay::ranks,   NestingWay::tops,  NestingWay::touching};
const char* nesting_way_name(NestingWay way);

// A line for each subpath whose places differ, naming the fields: "2: around 0 (expected 1), hole 1 (expected 0)".
// Empty where they agree.
std::string place_differences(const std::vector<SubpathPlace>& actual, const std::vector<SubpathPlace>& expected);

}  // namespace velloro

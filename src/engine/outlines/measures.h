// Lengths along a contour, and the places on it that are nearest to a point.
#pragma once

#include <compare>
#include <optional>

#include "engine/outlines/outline.h"

namespace velloro {

// A place on the edge from points[index] to points[index + 1].
struct PathPosition {
    int index = 0;
    Fixed fraction = 0;

    friend constexpr auto operator<=>(PathPosition, PathPosition) = default;
};

Fixed distance_between(FixedPoint a, FixedPoint b);
// How far the point is from the line through a and b; from a, when the two coincide.
Fixed distance_from_chord(FixedPoint point, FixedPoint a, FixedPoint b);
FixedPoint midpoint(FixedPoint a, FixedPoint b);  // rounded toward zero
FixedPoint point_between(FixedPoint a, FixedPoint b, Fixed fraction);

// Indices go round the contour, in both directions.
FixedPoint path_vertex(const Outline& contour, int index);
FixedPoint path_point(const Outline& contour, PathPosition position);

// In Fixed pixels, which a traced contour takes beyond 32 bits.
int64_t path_length(const Outline& contour);
int64_t path_partial_length(const Outline& contour, PathPosition start, PathPosition end);

PathPosition path_nearest_point_on(FixedPoint point, const Outline& contour);

struct PathHit {
    Outline* owner = nullptr;    // the top-level outline
    Outline* contour = nullptr;  // that, or one of its descendants
    PathPosition position;
};

enum class Among { all, selected };

// The nearest place on any contour of the list that is less than the radius away.
std::optional<PathHit> path_nearest_point(FixedPoint point, Fixed radius, OutlineList& list, Among among);

}  // namespace velloro

/*
 * Measures contours in Fixed, with differences saturated or widened where 32 bits would not hold
 * them, and searches for the nearest place in doubles. A place is an edge index and a fraction
 * along that edge, and path_vertex wraps the index, so one past the last edge still names a
 * vertex. Both public searches go through nearest_within, which narrows the radius handed to it.
 */
#include "engine/outlines/measures.h"

#include <cmath>

namespace velloro {
namespace {

constexpr double unlimited_radius = 10000;  // pixels

// The nearest place on the contour within the radius, which shrinks to its distance.
std::optional<PathPosition> nearest_within(FixedPoint point, const Outline& contour, double& radius) {
    std::optional<PathPosition> nearest;
    for (int i = 0; i < contour.count(); ++i) {
        const FixedPoint start = contour.points[i], end = contour.points[i + 1];
        const double dx = fixed_to_real(end.x) - fixed_to_real(start.x);
        const double dy = fixed_to_real(end.y) - fixed_to_real(start.y);
        const double px = fixed_to_real(point.x) - fixed_to_real(start.x);
        const double py = fixed_to_real(point.y) - fixed_to_real(start.y);
        const double along = dx * px + dy * py, squared_length = dx * dx + dy * dy;
        // An edge of no length has along at 0 and takes the first branch, so nothing is divided by
        // zero. The cap at 1 keeps the nearest place on the edge.
        const double t = along <= 0 ? 0 : std::min(along / squared_length, 1.0);
        const double off_x = px - t * dx, off_y = py - t * dy;
        const double distance = std::sqrt(off_x * off_x + off_y * off_y);
        if (distance >= radius) continue;
        radius = distance;
        // The end of an edge is named as the start of the next, and the end of the last as the
        // start of edge 0.
        nearest = t < 1 ? PathPosition{i, real_to_fixed(t)} : PathPosition{(i + 1) % contour.count(), 0};
    }
    return nearest;
}

int64_t edge_length(const Outline& contour, int index) {
    return distance_between(path_vertex(contour, index), path_vertex(contour, index + 1));
}

}  // namespace

Fixed distance_between(FixedPoint a, FixedPoint b) {
    return fixed_hypot(subtract_saturated(b.x, a.x), subtract_saturated(b.y, a.y));
}

// The cross product of the unit vector from a to b with the offset of the point from a: with a at
// (0, 0), b at (3, 4) and the point at (5, 0), |0.6 * 0 - 0.8 * 5| = 4.
Fixed distance_from_chord(FixedPoint point, FixedPoint a, FixedPoint b) {
    const Fixed length = distance_between(a, b);
    if (length == 0) return distance_between(a, point);
    const Fixed ux = FixDiv(subtract_saturated(b.x, a.x), length), uy = FixDiv(subtract_saturated(b.y, a.y), length);
    return saturate32(
        std::abs(int64_t{FixMul(ux, subtract_saturated(point.y, a.y))} - FixMul(uy, subtract_saturated(point.x, a.x))));
}

FixedPoint midpoint(FixedPoint a, FixedPoint b) {
    return {static_cast<Fixed>((int64_t{a.x} + b.x) / 2), static_cast<Fixed>((int64_t{a.y} + b.y) / 2)};
}

FixedPoint point_between(FixedPoint a, FixedPoint b, Fixed fraction) {
    return OutlineTransform{.m00 = fraction, .m11 = fraction, .source = a, .destination = a}(b);
}

FixedPoint path_vertex(const Outline& contour, int index) {
    const int count = contour.count();
    // The remainder of a negative index is not positive, so the count is added and the remainder
    // taken again: of 4 vertices, -1 gives 3. The count must not be zero.
    return contour.points[(index % count + count) % count];
}

FixedPoint path_point(const Outline& contour, PathPosition position) {
    return point_between(path_vertex(contour, position.index), path_vertex(contour, position.index + 1),
                         position.fraction);
}

int64_t path_length(const Outline& contour) { return path_partial_length(contour, {}, {contour.count(), 0}); }

int64_t path_partial_length(const Outline& contour, PathPosition start, PathPosition end) {
    int64_t length = 0;
    for (int i = start.index; i <= end.index; ++i) {
        // From {1, one half} to {3, one quarter} this takes half of edge 1, all of edge 2 and a
        // quarter of edge 3. An end at fraction 0, as path_length passes, adds nothing for its
        // edge.
        const Fixed from = i == start.index ? start.fraction : 0, to = i == end.index ? end.fraction : fixed_one;
        length += (edge_length(contour, i) * (to - from) + fixed_half) >> 16;
    }
    return length;
}

PathPosition path_nearest_point_on(FixedPoint point, const Outline& contour) {
    double radius = unlimited_radius;
    return nearest_within(point, contour, radius).value_or(PathPosition{});
}

std::optional<PathHit> path_nearest_point(FixedPoint point, Fixed radius, OutlineList& list, Among among) {
    double best = fixed_to_real(radius);
    std::optional<PathHit> hit;
    for (Outline& owner : list) {
        if (among == Among::selected && !owner.selected) continue;
        for_each_contour(owner, [&](Outline& contour) {
            // The narrowed radius carries over to the next contour, which must be strictly nearer
            // to replace the hit.
            if (const auto position = nearest_within(point, contour, best)) hit = {&owner, &contour, *position};
        });
    }
    return hit;
}

}  // namespace velloro

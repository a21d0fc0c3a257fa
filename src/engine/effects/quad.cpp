/*
 * Does the geometry for turning and distorting a picture by its four corners. A rectangle becomes
 * a Quad, which can be turned about a point, measured and tested, and from which
 * compute_quad_projection derives the mapping of the unit square. That derivation may divide by a
 * cross product of two sides, so a quad should pass is_projectable first.
 */
#include "engine/effects/quad.h"

#include <cmath>

#include "engine/image/tiled_store.h"

namespace velloro {
namespace {

// FixATan2 takes x before y, the other way round from std::atan2.
double fixed_atan2(double y, double x) { return fixed_to_real(FixATan2(real_to_fixed(x), real_to_fixed(y))); }
// FracSin and FracCos give 30 fractional bits, and the shift by 14 leaves the 16 of a Fixed.
double fixed_sin(double angle) { return fixed_to_real(FracSin(real_to_fixed(angle)) >> 14); }
double fixed_cos(double angle) { return fixed_to_real(FracCos(real_to_fixed(angle)) >> 14); }

double cross(RealPoint a, RealPoint b) { return a.x * b.y - a.y * b.x; }

// False for not-a-number too.
bool in_range(RealPoint point) { return std::abs(point.x) < max_image_side && std::abs(point.y) < max_image_side; }

}  // namespace

Quad rect_to_quad_corners(const Rect& rect) {
    const double left = rect.left, top = rect.top, right = rect.right - 1, bottom = rect.bottom - 1;
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

RealPoint quad_centre(const Quad& quad) { return (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25; }

Quad rotate_quad_corners(Quad quad, double angle, RealPoint centre) {
    const double sine = fixed_sin(angle), cosine = fixed_cos(angle);
    for (RealPoint& corner : quad) {
        const RealPoint arm = corner - centre;
        corner = centre + RealPoint{arm.x * cosine - arm.y * sine, arm.x * sine + arm.y * cosine};
    }
    return quad;
}

double angle_about(RealPoint centre, RealPoint from, RealPoint to) {
    // The difference is not wrapped: from 170 to -170 degrees it is -340, not 20, though both
    // describe the same final position.
    return fixed_atan2(to.y - centre.y, to.x - centre.x) - fixed_atan2(from.y - centre.y, from.x - centre.x);
}

Rect quad_bounds(const Quad& quad) {
    const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [top, bottom] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    const FixedPoint low = RealPoint{left, top}.fixed(), high = RealPoint{right, bottom}.fixed();
    // Rounds up: 20.5 becomes 21, and 20 stays 20. The sum saturates, so a corner at the upper
    // limit cannot wrap round to a negative side.
    const auto ceiling = [](Fixed value) { return fixed_floor(add_saturated(value, fixed_one - 1)); };
    return Rect{fixed_floor(low.y), fixed_floor(low.x), ceiling(high.y), ceiling(high.x)}.inset(-1, -1);
}

bool is_projectable(const Quad& quad) {
    if (!std::ranges::all_of(quad, in_range)) return false;
    int right_turns = 0, left_turns = 0;
    for (int i = 0; i < 4; ++i) {
        const RealPoint corner = quad[(i + 1) % 4];
        // A turn of zero, from three corners in line or two that coincide, counts for neither
        // direction, so such quads are refused. A quad whose sides cross has turns both ways.
        const double turn = cross(corner - quad[i], quad[(i + 2) % 4] - corner);
        right_turns += turn > 0;
        left_turns += turn < 0;
    }
    return right_turns == 4 || left_turns == 4;
}

RealPoint QuadProjection::operator()(double u, double v) const {
    // A point far outside the square may lie beyond the horizon, from where it would come back on the other side.
    constexpr double horizon = 1e-9;
    const double depth = std::max(g * u + h * v + 1, horizon);
    return {(a * u + b * v + c) / depth, (d * u + e * v + f) / depth};
}

QuadProjection compute_quad_projection(const Quad& quad) {
    const auto& [p0, p1, p2, p3] = quad;
    // Zero for a parallelogram, which needs no perspective: g and h stay 0 and the depth is 1
    // everywhere.
    const RealPoint skew = p0 - p1 + p2 - p3;
    double g = 0, h = 0;
    if (skew.x != 0 || skew.y != 0) {
        const double area = cross(p1 - p2, p3 - p2);
        g = cross(skew, p3 - p2) / area;
        h = cross(p1 - p2, skew) / area;
    }
    const RealPoint across = p1 - p0 + p1 * g, down = p3 - p0 + p3 * h;
    return {across.x, down.x, p0.x, across.y, down.y, p0.y, g, h};
}

Quad compute_quad_midpoints(const Quad& quad) {
    const QuadProjection forward = compute_quad_projection(quad);
    // These are not the averages of the corners once there is perspective. For (0,0), (4,0),
    // (3,2), (1,2), g is 0 and h is 1, so the left side's middle goes to (0.67, 1.33) instead of
    // (0.5, 1).
    return {forward(0.5, 0), forward(1, 0.5), forward(0.5, 1), forward(0, 0.5)};
}

}  // namespace velloro

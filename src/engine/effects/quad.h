// Quadrilaterals, and the projection of a square onto one.
#pragma once

#include <array>

#include "base/geometry.h"

namespace velloro {

struct RealPoint {
    double x = 0;
    double y = 0;

    FixedPoint fixed() const { return {rounded(x), rounded(y)}; }
    static RealPoint of(FixedPoint point) { return {fixed_to_real(point.x), fixed_to_real(point.y)}; }

    friend RealPoint operator+(RealPoint a, RealPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend RealPoint operator-(RealPoint a, RealPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend RealPoint operator*(RealPoint a, double factor) { return {a.x * factor, a.y * factor}; }

private:
    static Fixed rounded(double value) { return saturate_real(value * fixed_one + 0.5); }
};

// Where the top left, top right, bottom right and bottom left of a picture go. Side n runs from corner n to the next.
using Quad = std::array<RealPoint, 4>;

// The corners are the rectangle's corner pixels, so that they span a pixel less than it does.
Quad rect_to_quad_corners(const Rect& rect);

RealPoint quad_centre(const Quad& quad);

// Clockwise on the screen, in radians.
Quad rotate_quad_corners(Quad quad, double angle, RealPoint centre);
double angle_about(RealPoint centre, RealPoint from, RealPoint to);

// The whole pixels that it touches, and one more on every side.
Rect quad_bounds(const Quad& quad);

// Whether a picture can be projected onto it: it is convex, either way round, and within the range of coordinates.
bool is_projectable(const Quad& quad);

// Heckbert's mapping of the unit square onto a quadrilateral.
struct QuadProjection {
    double a, b, c, d, e, f, g, h;

    RealPoint operator()(double u, double v) const;
};

QuadProjection compute_quad_projection(const Quad& quad);

// Where the middles of the square's sides go.
Quad compute_quad_midpoints(const Quad& quad);

}  // namespace velloro

#include "engine/outlines/flatten.h"

#include "engine/outlines/measures.h"

namespace velloro {
namespace {

struct Cubic {
    FixedPoint p0, p1, p2, p3;
};

struct Fineness {
    Fixed flatness;  // how far the middle of a piece may be from its chord
    int max_depth;
};

constexpr Fineness eps_fineness{fixed_one / 4, 8};
constexpr Fineness glyph_fineness{fixed_one / 16, 9};

// The whole curve is always split: its middle may lie on its chord although it is far from flat.
void flatten_piece(const Cubic& c, const Fineness& fineness, int depth, std::vector<FixedPoint>& points) {
    const FixedPoint a = midpoint(c.p0, c.p1), b = midpoint(c.p1, c.p2), last = midpoint(c.p2, c.p3);
    const FixedPoint ab = midpoint(a, b), bc = midpoint(b, last), middle = midpoint(ab, bc);
    if (depth == fineness.max_depth || (depth > 0 && distance_from_chord(middle, c.p0, c.p3) < fineness.flatness)) {
        points.insert(points.end(), {middle, c.p3});
        return;
    }
    flatten_piece({c.p0, a, ab, middle}, fineness, depth + 1, points);
    flatten_piece({middle, bc, last, c.p3}, fineness, depth + 1, points);
}

void flatten(const Cubic& c, const Fineness& fineness, std::vector<FixedPoint>& points) {
    if (c.p1 == c.p0 && c.p2 == c.p3) {
        points.push_back(c.p3);
    } else {
        flatten_piece(c, fineness, 0, points);
    }
}

}  // namespace

void flatten_eps_bezier(std::vector<FixedPoint>& points, FixedPoint p1, FixedPoint p2, FixedPoint p3) {
    flatten({points.back(), p1, p2, p3}, eps_fineness, points);
}

void flatten_glyph_bezier(std::vector<FixedPoint>& points, FixedPoint p1, FixedPoint p2, FixedPoint p3) {
    flatten({points.back(), p1, p2, p3}, glyph_fineness, points);
}

}  // namespace velloro

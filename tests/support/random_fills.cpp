#include "support/random_fills.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloro {

std::vector<FixedPoint> arc_points(double x, double y, double radius, double from, double to, int steps, double shift,
                                   bool ends) {
    const double step = (to - from) / steps;
    std::vector<FixedPoint> points;
    const auto on_circle = [&](double a) {
        return FixedPoint{real_to_fixed(x + radius * std::cos(a)), real_to_fixed(y + radius * std::sin(a))};
    };
    if (ends) points.push_back(on_circle(from));
    for (int i = 0; i < steps; ++i) points.push_back(on_circle(from + (i + shift) * step));
    if (ends) points.push_back(on_circle(to));
    return points;
}

namespace {

// Every choice is drawn in a statement or an initialiser of its own, never two among the arguments of one call or the
// operands of one operator, whose order compilers choose as they like: so the same choices make the same fill, from
// whatever compiler, and a fuzzer's find comes out the same in the tests.

using Shape = std::vector<FixedPoint>;
using Shapes = std::vector<Shape>;

constexpr double pi = std::numbers::pi;

FixedPoint px(double x, double y) { return {real_to_fixed(x), real_to_fixed(y)}; }

Shape rect(double left, double top, double right, double bottom) {
    return {px(left, top), px(right, top), px(right, bottom), px(left, bottom)};
}

// Long and thin, about its middle, turned by the angle in degrees.
Shape bar(double x, double y, double length, double width, double degrees) {
    const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
    Shape shape;
    for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        shape.push_back(px(x + u * length * c - v * width * s, y + u * length * s + v * width * c));
    return shape;
}

// An arc flattened so that its chords stand at most `flatness` pixels inside the curve.
Shape arc(double x, double y, double radius, double from, double to, double flatness, double shift, bool ends = true) {
    const double widest = 2 * std::acos(1 - std::min(flatness / radius, 1.0));
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / widest)));
    return arc_points(x, y, radius, from, to, steps, shift, ends);
}

Shape disc(double x, double y, double radius, double flatness, double shift) {
    return arc(x, y, radius, 0, 2 * pi, flatness, shift, false);
}

// Mostly nothing, now and then a tenth of a pixel either way.
double nudge(Choices& c) {
    const int choice = c.below(8);
    return choice == 1 ? 0.1 : choice == 2 ? -0.1 : 0;
}

// One of the eight turns and mirror images about the point.
void turn(Shapes& shapes, int symmetry, FixedPoint centre) {
    for (Shape& shape : shapes) {
        for (FixedPoint& p : shape) {
            int64_t dx = int64_t{p.x} - centre.x, dy = int64_t{p.y} - centre.y;
            if (symmetry & 1) std::swap(dx, dy);
            if (symmetry & 2) dx = -dx;
            if (symmetry & 4) dy = -dy;
            p = {static_cast<Fixed>(centre.x + dx), static_cast<Fixed>(centre.y + dy)};
        }
    }
}

Shape turned(Shape shape, int symmetry, FixedPoint centre) {
    Shapes shapes{std::move(shape)};
    turn(shapes, symmetry, centre);
    return std::move(shapes.front());
}

void append(Shapes& shapes, Shapes more) {
    for (Shape& shape : more) shapes.push_back(std::move(shape));
}

Shapes crossing_polygons(Choices& c) {
    const double grid = c.one_in(2) ? 3 : 5;
    Shapes shapes(2 + c.below(7));
    for (Shape& shape : shapes) {
        const int corners = 3 + c.below(2);
        for (int k = 0; k < corners; ++k) {
            const double x = c.below(13) * grid, dx = nudge(c), y = c.below(13) * grid, dy = nudge(c);
            shape.push_back(px(x + dx, y + dy));
        }
    }
    return shapes;
}

// A rectangle, or an L: a rectangle less one of its corners.
Shape grid_shape(Choices& c) {
    const int left = c.below(6), top = c.below(6), columns = 1 + c.below(4), rows = 1 + c.below(4);
    const double x0 = left * 10, y0 = top * 10, x1 = x0 + columns * 10, y1 = y0 + rows * 10;
    if (columns < 2 || rows < 2 || c.one_in(2)) return rect(x0, y0, x1, y1);
    const double xm = x0 + (1 + c.below(columns - 1)) * 10, ym = y0 + (1 + c.below(rows - 1)) * 10;
    const Shape l = {px(x0, y0), px(xm, y0), px(xm, ym), px(x1, ym), px(x1, y1), px(x0, y1)};
    return turned(l, 2 * c.below(4), px((x0 + x1) / 2, (y0 + y1) / 2));
}

Shapes grid_shapes(Choices& c) {
    Shapes shapes(2 + c.below(9));
    for (Shape& shape : shapes) shape = grid_shape(c);
    return shapes;
}

// Across the left side of the square from 20 to 80, from the row down.
Shape across_left_side(Choices& c, double y) {
    static constexpr double offsets[] = {0, 0.1, -0.1, 1, -1};
    const double apex = 20 + offsets[c.below(5)];
    switch (c.below(6)) {
    case 0: return rect(15, y, 25, y + 10);                                                               // a flat top
    case 1: return {px(14, y), px(24, y), px(24, y + 5), px(17, y + 5), px(17, y + 14), px(14, y + 14)};  // a step
    case 2: return {px(apex, y), px(23, y + 8), px(17, y + 8)};  // the apex on the side, or just beside it
    case 3: return {px(15, y), px(25, y), px(apex, y + 8)};
    case 4: return {px(10, y), px(apex, y + 5), px(10, y + 10)};   // outside, a vertex on the side
    default: return {px(30, y), px(apex, y + 5), px(30, y + 10)};  // inside
    }
}

Shapes across_an_edge(Choices& c) {
    const double y = 40 + c.below(3) * 5;
    Shapes shapes{rect(20, 20, 80, 80), across_left_side(c, y)};
    // A hole to the right of it, beginning above it or beside it.
    const double top = y - 5 + c.below(3) * 5, left = 30 + c.below(3) * 5, right = 60 + c.below(3) * 5;
    const double bottom = top + 10 + c.below(3) * 5;
    shapes.push_back(rect(left, top, right, bottom));
    if (c.one_in(3)) {
        Shape other = across_left_side(c, 40 + c.below(3) * 5);
        const int symmetry = c.below(8);
        shapes.push_back(turned(std::move(other), symmetry, px(50, 50)));
    }
    if (c.one_in(3)) shapes.push_back(rect(40, 66, 50 + c.below(3) * 5, 72));
    turn(shapes, c.below(8), px(50, 50));
    return shapes;
}

// Inside the square from 20 to 80 by its right side, or outside by it.
Shape by_right_side(Choices& c) {
    static constexpr double offsets[] = {0, 0, 0.1, -0.1, -0.01, 0.3};
    const double out = 80 + offsets[c.below(6)], down = 80 + offsets[c.below(6)];
    const double top = 30 + c.below(4) * 5, bottom = top + 10 + c.below(4) * 5, middle = (top + bottom) / 2;
    switch (c.below(7)) {
    case 0: return rect(50, top, out, bottom);                      // a side in common
    case 1: return {px(40, top), px(out, middle), px(40, bottom)};  // a vertex on the side
    case 2: return rect(50, 50, out, down);                         // a corner in common
    case 3: return {px(50, 60), px(out, down), px(60, 50)};         // a vertex on the corner
    case 4: return {px(40, top), px(60, top), px(out, middle), px(60, bottom), px(40, bottom)};
    case 5: return rect(out, top, 95, bottom);  // beside it
    default: return {px(out, 20), px(95, 50), px(out, 80)};
    }
}

Shapes touching_holes(Choices& c) {
    Shapes shapes;
    if (c.one_in(3)) {
        // A U, its notch open at the top, and a square in the notch.
        shapes.push_back(
            {px(20, 20), px(40, 20), px(40, 50), px(60, 50), px(60, 20), px(80, 20), px(80, 80), px(20, 80)});
        const double left = 40 + nudge(c), top = 20 + nudge(c), right = 60 + nudge(c), bottom = 50 + nudge(c);
        shapes.push_back(rect(left, top, right, bottom));
    } else {
        shapes.push_back(rect(20, 20, 80, 80));
    }
    const int holes = 1 + c.below(3);
    for (int i = 0; i < holes; ++i) {
        Shape hole = by_right_side(c);
        const int symmetry = c.below(8);
        shapes.push_back(turned(std::move(hole), symmetry, px(50, 50)));
    }
    if (c.one_in(3)) shapes.push_back(rect(44, 44, 56, 56));
    turn(shapes, c.below(8), px(50, 50));
    return shapes;
}

// A disc with a disc-shaped hole, a ring, or a disc with square holes.
Shapes holed_disc(Choices& c) {
    const double x = 30 + c.below(5) * 10, y = 55 + c.below(4) * 5, radius = 12 + c.below(10);
    const double flatness = 0.05 + c.below(5) * 0.05;
    Shapes shapes{disc(x, y, radius, flatness, c.below(4) / 4.0)};
    switch (c.below(3)) {
    case 0: {
        const double dx = c.below(5) - 2, dy = c.below(5) - 2;
        shapes.push_back(disc(x + dx, y + dy, radius / 2, flatness, 0.5));
        break;
    }
    case 1: shapes.push_back(disc(x, y, radius - 2, flatness, 0.3)); break;
    default:
        for (int i = 0; i <= c.below(4); ++i) {
            const double left = x - 8 + c.below(13), top = y - 8 + c.below(13);
            shapes.push_back(rect(left, top, left + 3, top + 3));
        }
    }
    return shapes;
}

Shapes discs_and_bars(Choices& c) {
    Shapes shapes;
    const int few = c.below(6), bars = few + (c.one_in(8) ? 10 + c.below(20) : 0);
    for (int i = 0; i < bars; ++i) {
        const double x = 40 + c.below(21), y = 10 + c.below(11), length = 60 + c.below(41), width = 1 + c.below(2);
        const double degrees = c.below(61) - 30, slant = nudge(c);
        shapes.push_back(bar(x, y, length, width, degrees + slant));
    }
    for (int i = 0; i <= c.below(2); ++i) append(shapes, holed_disc(c));
    if (c.one_in(2)) {
        const double y = 55 + c.below(20), width = 4 + c.below(5), degrees = c.below(41) - 20;
        shapes.push_back(bar(50, y, 90, width, degrees));
    }
    return shapes;
}

Shapes nested_squares(Choices& c) {
    static constexpr double gaps[] = {5, 2, 0.3, 0.1, 0};
    Shapes shapes;
    double half = 40;
    for (int i = 0; i < 2 + c.below(7) && half > 1; ++i) {
        const double left = 50 - half + nudge(c), top = 50 - half + nudge(c), right = 50 + half + nudge(c),
                     bottom = 50 + half + nudge(c);
        shapes.push_back(rect(left, top, right, bottom));
        half -= gaps[c.below(5)];
    }
    if (c.one_in(3)) {  // beside them
        const double top = 10 + c.below(3) * 10, bottom = 70 + c.below(3) * 10;
        shapes.push_back(rect(90, top, 120, bottom));
    }
    return shapes;
}

Shapes curves_side_by_side(Choices& c) {
    const double radius = 15 + c.below(20), apart = 0.1 + c.below(3) * 0.05, flatness = 0.1 + c.below(4) * 0.05;
    const double shift = c.below(4) / 4.0, other_shift = (1 + c.below(3)) / 4.0;
    const double from = c.below(8) * pi / 4, to = from + (1 + c.below(6)) * pi / 4;
    Shapes shapes{disc(50, 50, radius, flatness, shift)};
    switch (c.below(4)) {
    case 0: shapes.push_back(disc(50, 50, radius - apart, flatness, other_shift)); break;  // a ring
    case 1: {  // a wedge inside, its curved side along the disc's
        Shape wedge = arc(50, 50, radius - apart, from, to, flatness, other_shift);
        wedge.push_back(px(50, 50));
        shapes.push_back(std::move(wedge));
        break;
    }
    case 2: {  // one outside, its curved side along the disc's
        Shape outside = arc(50, 50, radius + apart, from, to, flatness, other_shift);
        outside.push_back(px(50 + 2 * radius * std::cos((from + to) / 2), 50 + 2 * radius * std::sin((from + to) / 2)));
        shapes.push_back(std::move(outside));
        break;
    }
    default: {  // a band along the disc's side, inside it or outside
        const double side = c.one_in(2) ? radius - apart : radius + apart, far = c.one_in(2) ? side - 6 : side + 6;
        Shape band = arc(50, 50, side, from, to, flatness, other_shift);
        const Shape back = arc(50, 50, far, to, from, flatness, shift);
        band.insert(band.end(), back.begin(), back.end());
        shapes.push_back(std::move(band));
    }
    }
    if (c.one_in(2)) shapes.push_back(rect(45, 45, 50 + c.below(3) * 5, 52));
    return shapes;
}

// Rings about (50, 50), open to the right, and pairs of squares over one another, which leave the line: many in the
// hollow, so that the rest look for the rings near their tops, and a few by the left side of a ring, inside it, across
// its outer or inner edge, or just beyond it, each pair side by side along its top or one below the other.
Shapes open_rings(Choices& c) {
    Shapes shapes;
    const int rings = 2 + c.below(5);
    const double width = 1 + c.below(3) * 0.5;
    for (int i = 0; i < rings; ++i) {
        Shape ring;
        for (int k = 0; k < 8; ++k) {
            const double a = pi / 4 + pi / 2 * (k < 4 ? k : 7 - k), r = 6 + 3.0 * i + (k < 4 ? width : 0);
            ring.push_back(px(50 + r * std::cos(a), 50 - r * std::sin(a)));
        }
        shapes.push_back(std::move(ring));
    }
    const auto pair = [&](double left, double top, bool along) {
        shapes.push_back(rect(left, top, left + 0.4, top + 0.4));
        const double down = along ? 0 : 0.2;
        shapes.push_back(rect(left + 0.3, top + down, left + 0.7, top + down + 0.4));
    };
    const int hollow = 8 + c.below(12);
    for (int i = 0; i < hollow; ++i) {
        const bool along = c.one_in(2);
        pair(47 + i % 4, 46 + 0.8 * (i / 4), along);
    }
    static constexpr double offsets[] = {-0.8, -0.3, -0.1, -0.02, 0.05, 0.2, 0.5};
    const int probes = 1 + c.below(6);
    for (int i = 0; i < probes; ++i) {
        const int ring = c.below(rings);
        const bool inner = c.one_in(3);
        const int offset = c.below(7);
        const bool along = c.one_in(2);
        const double edge = 50 - (6 + 3.0 * ring + (inner ? 0 : width)) * std::cos(pi / 4);
        pair(edge + offsets[offset] - (inner ? 0.7 : 0), 50 + 1.2 * i - 3, along);
    }
    return shapes;
}

Shapes shapes_of(Choices& c, FillKind kind) {
    switch (kind) {
    case FillKind::crossing_polygons: return crossing_polygons(c);
    case FillKind::grid_shapes: return grid_shapes(c);
    case FillKind::across_an_edge: return across_an_edge(c);
    case FillKind::touching_holes: return touching_holes(c);
    case FillKind::discs_and_bars: return discs_and_bars(c);
    case FillKind::nested_squares: return nested_squares(c);
    case FillKind::curves_side_by_side: return curves_side_by_side(c);
    case FillKind::open_rings: return open_rings(c);
    }
    return {};
}

}  // namespace

int ByteChoices::below(int n) {
    if (n <= 1 || bytes_.empty()) return 0;
    int value = bytes_.front();
    bytes_ = bytes_.subspan(1);
    if (n > 256 && !bytes_.empty()) {
        value = value << 8 | bytes_.front();
        bytes_ = bytes_.subspan(1);
    }
    return value % n;
}

const char* fill_kind_name(FillKind kind) {
    static constexpr const char* names[fill_kinds] = {"crossing polygons",   "grid shapes",    "across an edge",
                                                      "touching holes",      "discs and bars", "nested squares",
                                                      "curves side by side", "open rings"};
    return names[static_cast<int>(kind)];
}

std::vector<Outline> random_fill(Choices& c, FillKind kind) {
    Shapes shapes = shapes_of(c, kind);
    if (c.one_in(6)) append(shapes, shapes_of(c, static_cast<FillKind>(c.below(fill_kinds))));
    for (size_t i = shapes.size(); i > 1; --i) std::swap(shapes[i - 1], shapes[c.below(static_cast<int>(i))]);
    std::vector<Outline> fill;
    for (Shape& shape : shapes) {
        if (c.one_in(2)) std::reverse(shape.begin(), shape.end());
        std::rotate(shape.begin(), shape.begin() + c.below(static_cast<int>(shape.size())), shape.end());
        fill.push_back(make_outline(std::move(shape)));
    }
    return fill;
}

}  // namespace velloro

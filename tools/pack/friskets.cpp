/*
 * Turns the shapes of the frisket source into outline resources. read_contour makes a single
 * closed contour from a rectangle, ellipse, star or path, and read_shape adds the holes, which are
 * shapes themselves and may hold further ones. Curves become straight segments on the way, so the
 * stored outlines consist of points only.
 */
#include "pack/friskets.h"

#include <cmath>
#include <numbers>

#include "engine/outlines/flatten.h"
#include "engine/outlines/orientation.h"
#include "engine/outlines/outline_block.h"
#include "sources/source.h"

namespace velloro {
namespace {

constexpr int first_id = 128;
// One point every 2 degrees.
constexpr int ellipse_points = 180;

// n counts pairs, not numbers: n = 1 reads numbers 2 and 3.
FixedPoint point_of(const std::vector<int>& numbers, size_t n) {
    return {to_fixed(numbers[2 * n]), to_fixed(numbers[2 * n + 1])};
}

// The point that lies a share of a turn clockwise from the top of an ellipse.
FixedPoint point_around(int x, int y, int x_radius, int y_radius, double turn) {
    const double angle = 2 * std::numbers::pi * turn;
    return {real_to_fixed(x + x_radius * std::sin(angle)), real_to_fixed(y - y_radius * std::cos(angle))};
}

Outline read_contour(const toml::table& shape) {
    std::vector<FixedPoint> points;
    if (shape.contains("rect")) {
        const std::vector<int> n = numbers_of(required(shape, "rect"), 4);
        return make_rect_outline(Rect::at(n[0], n[1], n[2], n[3]));
    }
    if (shape.contains("ellipse")) {
        const std::vector<int> n = numbers_of(required(shape, "ellipse"), 4);
        for (int i = 0; i < ellipse_points; ++i) {
            points.push_back(point_around(n[0], n[1], n[2], n[3], 1.0 * i / ellipse_points));
        }
    } else if (shape.contains("star")) {
        const std::vector<int> n = numbers_of(required(shape, "star"), 5);
        for (int i = 0; i < 2 * n[4]; ++i) {
            // Points alternate between the two radii, starting at the top with the first. A star
            // of 5 has 10 points, 36 degrees apart.
            const int radius = n[2 + i % 2];
            points.push_back(point_around(n[0], n[1], radius, radius, 0.5 * i / n[4]));
        }
    } else {
        for (const toml::node& step : array_of(required(shape, "path"))) {
            // Two numbers are a corner, six a curve with its two control points and its end. The
            // first step is read as a corner whatever its length, since a curve needs a point to
            // start from.
            if (points.empty() || array_of(step).size() == 2) {
                points.push_back(point_of(numbers_of(step, 2), 0));
            } else {
                const std::vector<int> n = numbers_of(step, 6);
                flatten_glyph_bezier(points, point_of(n, 0), point_of(n, 1), point_of(n, 2));
            }
        }
        // The contour closes by itself, so a path that returns to its start would hold that point
        // twice.
        if (points.size() > 1 && points.back() == points.front()) points.pop_back();
    }
    return make_outline(std::move(points));
}

Outline read_shape(const toml::node& node) {
    const toml::table& shape = table_of(node);
    allow_only(shape, {"rect", "ellipse", "star", "path", "holes"});
    Outline outline = read_contour(shape);
    if (shape.contains("holes")) {
        for (const toml::node& hole : array_of(required(shape, "holes"))) outline.children.push_back(read_shape(hole));
    }
    // Comes after the holes are attached, so that the call sees the whole tree below this outline.
    contour_normalise_orientation(outline);
    return outline;
}

}  // namespace

void pack_friskets(const Path& sources, ResourceMap& file) {
    const toml::table shapes = read_source(sources / "libraries" / "friskets.toml");
    int id = first_id;
    for (const auto& [name, shape] : entries_in_order(shapes)) {
        file.put({outline_block_type, id++, name, build_outline_block({read_shape(*shape)}).value()});
    }
}

}  // namespace velloro

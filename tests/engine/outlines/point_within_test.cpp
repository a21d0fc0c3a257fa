#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

#include "engine/outlines/subpath_nesting.h"
#include "support/outlines.h"
#include "support/point_within_reference.h"
#include "support/random_fills.h"

namespace velloro {
namespace {

using Vertices = std::vector<FixedPoint>;

// Points in units of the fixed range, held within it.
FixedPoint unit_point(double x, double y) { return {saturate_real(std::round(x)), saturate_real(std::round(y))}; }

class Shapes {
public:
    explicit Shapes(uint32_t seed) : random_(seed) {}

    int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    // Down a line at any angle, or along an axis, and back by other vertices or the same, a few units aside or none.
    Vertices along_a_line_and_back() {
        const double angle = below(3) == 0 ? below(4) * std::numbers::pi / 4 : between(0, 2 * std::numbers::pi);
        const double length = std::pow(10, between(1, 7)), x = between(-1e6, 1e6), y = between(-1e6, 1e6);
        const double dx = length * std::cos(angle), dy = length * std::sin(angle);
        const int down = 1 + below(40), back = below(2) == 0 ? down : 1 + below(40);
        const double aside = below(4), shift = between(0, 1);
        Vertices vertices;
        for (int i = 0; i <= down; ++i) vertices.push_back(unit_point(x + dx * i / down, y + dy * i / down));
        for (int i = back - 1; i > 0; --i) {
            const double t = (i + (back == down ? 0 : shift)) / back;
            vertices.push_back(unit_point(x + dx * t + aside, y + dy * t + (below(2) == 0 ? aside : 0)));
        }
        return vertices;
    }

    // One or two units high, or one to three units wide and tall, with many vertices on each side.
    Vertices thin() {
        const int height = 1 + below(3), steps = 2 + below(30);
        const double length = std::pow(10, between(1, 6)), slope = below(2) == 0 ? 0 : between(-3, 3);
        Vertices vertices;
        for (int i = 0; i <= steps; ++i) vertices.push_back(unit_point(length * i / steps, slope * i + below(2)));
        for (int i = steps; i >= 0; --i)
            vertices.push_back(unit_point(length * (i + between(0, 1)) / steps, slope * i + height + below(2)));
        if (below(2) == 0)
            for (FixedPoint& p : vertices) std::swap(p.x, p.y);
        return vertices;
    }

    // A strip of a slant of its own whose sides lie about a unit apart across it.
    Vertices strip() {
        const double slope = below(3) == 0 ? 0 : between(-4, 4),
                     width = 1 + below(2) + (below(2) ? between(-0.1, 0.1) : 0);
        const int steps = 2 + below(30);
        const double height = std::pow(10, between(1, 6));
        Vertices vertices;
        for (int i = 0; i <= steps; ++i) {
            const double y = height * i / steps;
            vertices.push_back(unit_point(slope * y, y));
        }
        for (int i = steps; i >= 0; --i) {
            const double y = height * (i + (below(2) ? 0 : between(0, 1))) / steps;
            vertices.push_back(unit_point(slope * y + width, std::min(y, height)));
        }
        return vertices;
    }

    // Anywhere in a small box, so that edges cross.
    Vertices crossing() {
        const double size = std::pow(10, between(0.5, 5));
        Vertices vertices;
        for (int i = 3 + below(10); i > 0; --i) vertices.push_back(unit_point(between(0, size), between(0, size)));
        return vertices;
    }

    // A circle, or a star of spikes, flattened finely, from a few units across up to many pixels.
    Vertices curve() {
        const double radius = std::pow(10, between(0.3, 7)) / fixed_one;
        const int steps = 8 + below(200);
        Vertices vertices = arc_points(0, 0, radius, 0, 2 * std::numbers::pi, steps, between(0, 1), false);
        if (below(2) == 0) {
            for (size_t i = 0; i < vertices.size(); i += 2) vertices[i] = {vertices[i].x / 64, vertices[i].y / 64};
        }
        return vertices;
    }

    // Rectangles in a row that share their bottom, of many heights: a fill with many horizontal edges.
    Vertices steps() {
        const int columns = 1 + below(20), unit = 1 + below(3) * below(1000);
        Vertices vertices{{0, 0}};
        for (int i = 0; i < columns; ++i) {
            const int32_t top = -unit * (1 + below(6));
            vertices.push_back({unit * i * 2, top});
            vertices.push_back({unit * (i * 2 + 1 + below(2)), top});
        }
        vertices.push_back({unit * columns * 2 + unit, 0});
        return vertices;
    }

    // Teeth along a line, some of them spikes that run out and back.
    Vertices comb() {
        const int teeth = 1 + below(20), pitch = 2 + below(6), tall = 2 + below(2000);
        Vertices vertices{{0, 0}};
        for (int i = 0; i < teeth; ++i) {
            const int32_t x = pitch * i;
            const int32_t width = below(3) == 0 ? 0 : 1 + below(pitch - 1);
            vertices.insert(vertices.end(), {{x, -1 - below(2)}, {x, -tall}, {x + width, -tall + below(3)}});
            vertices.push_back({x + width, -1});
        }
        vertices.push_back({pitch * teeth, 0});
        return vertices;
    }

    // Edges from one row to another through one point, or a few units beside it, joined along the rows: every span
    // across the row halfway between them has no width there, or next to none.
    Vertices through_one_point() {
        const double half = std::round(std::pow(10, between(0.5, 5))), x = std::round(between(-1e6, 1e6)),
                     y = std::round(between(-1e6, 1e6));
        Vertices vertices;
        for (int i = 1 + below(6); i > 0; --i) {
            const double across = std::round(between(-3 * half, 3 * half)), beside = below(3) == 0 ? below(7) - 3 : 0;
            const FixedPoint top = unit_point(x + across, y - half), bottom = unit_point(x - across + beside, y + half);
            vertices.insert(vertices.end(), i % 2 == 0 ? std::initializer_list<FixedPoint>{top, bottom}
                                                       : std::initializer_list<FixedPoint>{bottom, top});
        }
        return vertices;
    }

    Vertices any(int kind) {
        Vertices vertices;
        switch (kind) {
        case 0: vertices = along_a_line_and_back(); break;
        case 1: vertices = thin(); break;
        case 2: vertices = strip(); break;
        case 3: vertices = crossing(); break;
        case 4: vertices = curve(); break;
        case 5: vertices = steps(); break;
        case 6: vertices = comb(); break;
        default: vertices = through_one_point(); break;
        }
        // Either way round, from any vertex, now and then with a spike far down from it, so that the middle row
        // crosses the spike alone, and now and then at an end of the fixed range.
        if (below(2) == 0) std::reverse(vertices.begin(), vertices.end());
        std::rotate(vertices.begin(), vertices.begin() + below(static_cast<int>(vertices.size())), vertices.end());
        if (below(2) == 0) {
            int32_t top = vertices[0].y, bottom = vertices[0].y;
            for (const FixedPoint p : vertices) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            const FixedPoint from = vertices[0];
            const double reach = 3.0 * (int64_t{bottom} - top) + 10;
            vertices.push_back(unit_point(from.x + between(-1, 1) * reach, bottom + reach));
            vertices.push_back(unit_point(from.x + below(2), from.y));
        }
        if (below(5) == 0) {
            int64_t low_x = INT64_MAX, low_y = INT64_MAX, high_x = INT64_MIN, high_y = INT64_MIN;
            for (const FixedPoint p : vertices) {
                low_x = std::min<int64_t>(low_x, p.x), high_x = std::max<int64_t>(high_x, p.x);
                low_y = std::min<int64_t>(low_y, p.y), high_y = std::max<int64_t>(high_y, p.y);
            }
            const int64_t to_x = below(2) ? fixed_max - high_x : fixed_min - low_x;
            const int64_t to_y = below(2) ? fixed_max - high_y : fixed_min - low_y;
            for (FixedPoint& p : vertices) p = {saturate32(p.x + to_x), saturate32(p.y + to_y)};
        }
        return vertices;
    }

private:
    std::mt19937 random_;
};

constexpr int shape_kinds = 8;
const char* const kind_names[shape_kinds] = {
    "along a line and back", "thin", "strip", "crossing", "curve", "steps", "comb", "through one point"};

std::string describe(const Outline& subpath) {
    std::ostringstream out;
    for (const FixedPoint p : subpath.points) out << p.x << ' ' << p.y << ", ";
    return out.str();
}

TEST(PointWithin, FindsTheMiddleOfTheWidestSpanOnTheFirstRowThatHasOne) {
    // A square: its middle row.
    EXPECT_EQ(point_within(make_outline({at(0, 0), at(10, 0), at(10, 10), at(0, 10)})), at(5, 5));
    // A bar along the top and a spike down from it, whose middle row crosses the spike alone: halfway down the bar.
    EXPECT_EQ(
        point_within(make_outline({at(0, 0), at(20, 0), at(20, 10), at(12, 10), at(12, 100), at(12, 10), at(0, 10)})),
        at(10, 5));
    // Two triangles joined at their middle row, the upper one a unit wide at the top: halfway down the lower one.
    EXPECT_EQ(point_within(make_outline({{0, 0}, {1, 0}, at(0, 50), at(60, 100), at(-40, 100), at(0, 50)})), at(5, 75));
}

TEST(PointWithin, FindsNoneWhereNoSpanIsWiderThanAUnit) {
    const Vertices down_and_back{{0, 0}, {0, 1000}, {0, 5000}, {0, 3000}};
    EXPECT_EQ(point_within(make_outline(down_and_back)), std::nullopt);
    // A unit wide; two units wide has a middle, on the row halfway down.
    EXPECT_EQ(point_within(make_outline({{0, 0}, {0, 2000}, {0, 5000}, {1, 5000}, {1, 3000}, {1, 0}})), std::nullopt);
    EXPECT_EQ(point_within(make_outline({{0, 0}, {0, 2000}, {0, 5000}, {2, 5000}, {2, 3000}, {2, 0}})),
              FixedPoint({1, 2500}));
}

// Thousands of subpaths of every kind, each with the plain walk of every row.
TEST(PointWithin, AgreesWithAWalkOfEveryRowOnRandomSubpaths) {
    constexpr int of_each_kind = 4000, shown = 3;
    Shapes shapes(39);
    for (int kind = 0; kind < shape_kinds; ++kind) {
        int disagreements = 0;
        for (int n = 0; n < of_each_kind; ++n) {
            const Outline subpath = make_outline(shapes.any(kind));
            const std::optional<FixedPoint> expected = reference_point_within(subpath), found = point_within(subpath);
            if (found == expected) continue;
            if (disagreements++ < shown) {
                ADD_FAILURE() << kind_names[kind] << ": " << describe(subpath) << "\nfound "
                              << (found ? ::testing::PrintToString(*found) : "none") << ", expected "
                              << (expected ? ::testing::PrintToString(*expected) : "none");
            }
        }
        EXPECT_EQ(disagreements, 0) << "of " << of_each_kind << " subpaths " << kind_names[kind];
    }
}

// A sliver a unit wide of 32,000 vertices down a line and back, the same leaning, and one whose way back weaves a unit
// either side of the way down, crossing it on every edge: the work stays a few times the vertices times their log,
// where trying every row across every edge would take the square of the vertices, and so does that of needles that
// cross one another.
TEST(PointWithin, TakesWorkInProportionToTheVerticesTimesTheirLog) {
    constexpr int down = 16000;
    for (const int lean : {0, 3, -1}) {
        Vertices sliver;
        for (int i = 0; i <= down; ++i) sliver.push_back({std::max(lean, 0) * i, 1000 * i});
        for (int i = down - 1; i > 0; --i) {
            const int aside = lean < 0 ? (i % 2 == 0 ? 1 : -1) : 1;
            sliver.push_back({std::max(lean, 0) * i + aside, 1000 * i + (lean == 3 ? 0 : 500)});
        }
        NestingWork work;
        EXPECT_EQ(point_within(make_outline(sliver), work), std::nullopt);
        const double vertices = 2 * down;
        EXPECT_LT(static_cast<double>(work.units()), 8 * vertices * std::log2(vertices)) << "leaning by " << lean;
    }
    // Needles out from one row to another and back along themselves, joined along the first, at slants that cross
    // each other's millions of times on as many rows: none has a span with any width, and the rows of the crossings
    // are looked for by two sorts of the edges, however many they are.
    constexpr int needles = 8000;
    Vertices needle_row;
    for (int i = 0; i < needles; ++i) {
        const FixedPoint foot{1000 * i, 0}, point{1000 * (i * 7919 % needles), 1000000};
        needle_row.insert(needle_row.end(), {foot, point, foot});
    }
    NestingWork work;
    EXPECT_EQ(point_within(make_outline(needle_row), work), std::nullopt);
    const double vertices = static_cast<double>(needle_row.size());
    EXPECT_LT(static_cast<double>(work.units()), 8 * vertices * std::log2(vertices)) << "needles";
}

// A ribbon hanging down, twisted 24,999 times: two zigzags between the same two columns, one right where the other is
// left, crossing each other halfway between each two rows of vertices, and closed along the top and the bottom. The
// middle row and every row halfway between rows of vertices run through its crossings, where its spans have no width,
// so its middle lies in the triangle at the top, a quarter of the way down a tooth.
TEST(PointWithin, FindsTheMiddleOfARibbonTwistedBetweenEachTwoRowsInProportionToItsVertices) {
    constexpr int teeth = 24999, width = 4000, tooth = 4000;
    Vertices ribbon;
    for (int i = 0; i <= teeth; ++i) ribbon.push_back({i % 2 == 0 ? 0 : width, tooth * i});
    for (int i = teeth; i >= 0; --i) ribbon.push_back({i % 2 == 0 ? width : 0, tooth * i});
    NestingWork work;
    EXPECT_EQ(point_within(make_outline(ribbon), work), FixedPoint({width / 2, tooth / 4}));
    const double vertices = static_cast<double>(ribbon.size());
    EXPECT_LT(static_cast<double>(work.units()), 8 * vertices * std::log2(vertices));
}

}  // namespace
}  // namespace velloro

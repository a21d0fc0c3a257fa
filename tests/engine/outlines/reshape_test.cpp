/*
 * Checks how a drawn stroke changes outlines: as a band as wide as its pressure, spliced into the
 * contour it runs along, or smoothing the vertices beside it. Strokes are gathered point by point
 * in a working outline and handed to the reshaping, which edits the list in place and returns
 * whether it did. Splices are compared by area, the other results by points, bounds or closure.
 */
#include "engine/outlines/reshape.h"

#include <gtest/gtest.h>
#include <random>

#include "engine/outlines/measures.h"
#include "support/outlines.h"

namespace velloro {
namespace {

// Twenty points along each leg.
WorkingOutline stroke_through(const std::vector<FixedPoint>& corners, Fixed pressure = fixed_one) {
    WorkingOutline stroke;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        // Each leg leaves out its end, which the next leg or the append after the loop adds, so
        // that no corner is doubled.
        for (int k = 0; k < 20; ++k)
            stroke.append(point_between(corners[i], corners[i + 1], FixRatio(k, 20)), pressure);
    }
    stroke.append(corners.back(), pressure);
    return stroke;
}

TEST(PressureBand, IsAsWideAsThePressureAndPointed) {
    WorkingOutline stroke;
    for (const int x : {0, 16, 32, 48}) stroke.append(at(x, 20), x == 32 ? fixed_half : fixed_one);
    // Full pressure reaches 8 to either side and half pressure 4, but the ends stay points
    // whatever their pressure. The band goes out along one side and back along the other to its
    // first point.
    EXPECT_EQ(make_pressure_band(stroke)->points,
              (std::vector{at(0, 20), at(16, 12), at(32, 16), at(48, 20), at(32, 24), at(16, 28), at(0, 20)}));
    while (stroke.append(at(0, 0))) {
    }
    EXPECT_EQ(stroke.count(), 1250);
    EXPECT_FALSE(make_pressure_band(stroke));
}

TEST(Reshape, SplicesTheStrokeIntoTheStretchThatItRunsAlong) {
    const struct {
        const char* what;
        std::vector<FixedPoint> stroke;
        Fixed pressure;
        double area;
    } cases[] = {
        {"a bulge", {at(20, 0), at(50, -40), at(80, 0)}, fixed_one, 11200},
        {"drawn backward", {at(80, 0), at(50, -40), at(20, 0)}, fixed_one, 11200},
        {"half pressure", {at(20, 0), at(50, -40), at(80, 0)}, fixed_half, 10600},
        {"across the first vertex", {at(0, 40), at(40, 0)}, fixed_one, 9200 + 58},  // the tapers keep some
        {"the long way round",
         {at(60, 0), at(110, 0), at(110, 110), at(-10, 110), at(-10, 0), at(40, 0)},
         fixed_one,
         13200},
    };
    for (const auto& c : cases) {
        OutlineList list{box(0, 0, 100, 100)};
        ASSERT_TRUE(reshape_outlines(list, stroke_through(c.stroke, c.pressure), ReshapeMode::splice)) << c.what;
        // The bulge adds a triangle of 60 * 40 / 2 = 1200 to the square's 10000, and half pressure
        // adds half of that.
        EXPECT_NEAR(area_of(list), c.area, 40) << c.what;
    }
    OutlineList list{box(0, 0, 100, 100)};
    // This stroke begins 20 away from the square, and is refused.
    EXPECT_FALSE(reshape_outlines(list, stroke_through({at(20, -20), at(80, 0)}), ReshapeMode::splice));
}

TEST(Reshape, SmoothsOnlyTheStretch) {
    std::vector<FixedPoint> vertices;
    for (int i = 0; i <= 10; ++i) vertices.push_back(at(i * 10, i % 2 * 5));
    vertices.push_back(at(50, 300));
    OutlineList list{polygon(vertices)};
    ASSERT_TRUE(reshape_outlines(list, stroke_through({at(40, -3), at(60, -3)}), ReshapeMode::smooth));
    // Only the vertices from x = 40 to 60 move; their neighbours at 30 and 70 must stay exactly as
    // they were.
    vertices[4] = at(40, 2);
    vertices[5] = at(50, 3);
    vertices[6] = at(58, 3);
    EXPECT_EQ(list.front().points, polygon(vertices).points);
}

TEST(Reshape, AnyShortStrokeLeavesAClosedOutline) {
    std::mt19937 random(3);
    OutlineList list;
    for (int round = 0; round < 2000; ++round) {
        // Three rounds in four go on from what the strokes before left, so damage would build up.
        if (round % 4 == 0) list = {box(0, 0, 20, 20, {box(5, 5, 15, 15)})};
        WorkingOutline stroke;
        for (int i = 3 + random() % 4; i > 0; --i)
            stroke.append({to_fixed(random() % 5 * 5), to_fixed(random() % 5 * 5)});
        // The result is ignored, as a refused stroke must leave closed contours too.
        reshape_outlines(list, stroke, round % 3 ? ReshapeMode::splice : ReshapeMode::smooth);
        for_each_contour(list.front(), [](const Outline& contour) {
            ASSERT_GE(contour.count(), 3);
            ASSERT_EQ(contour.points.front(), contour.points.back());
        });
    }
}

TEST(Resample, RoundsCornersAndKeepsTheSides) {
    Outline square = box(0, 0, 100, 100);
    path_resample(square);
    EXPECT_FALSE(outline_contains_point(at(1, 1), square));
    EXPECT_TRUE(outline_contains_point(at(3, 3), square));
    EXPECT_EQ(square.bounds, box(0, 0, 100, 100).bounds);
}

}  // namespace
}  // namespace velloro

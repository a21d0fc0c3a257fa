/*
 * Checks union and subtraction of outlines in two ways: by exact counts and areas on small boxes,
 * and by rendering random polygons. The helpers pass a single second operand to
 * combine_outline_trees and keep only its outlines. The selection test goes through
 * combine_with_selection instead, where cut-outs and unselected outlines matter too. The random
 * test needs no expected shapes, as it compares the coverage of each result with that of its
 * operands.
 */
#include "engine/outlines/combine.h"

#include <gtest/gtest.h>
#include <random>

#include "support/outlines.h"

namespace velloro {
namespace {

OutlineList united(const Outline& a, const Outline& b) {
    return combine_outline_trees(BooleanOperation::united, a, {b}).outlines;
}
OutlineList minus(const Outline& a, const Outline& b) {
    return combine_outline_trees(BooleanOperation::a_minus_b, a, {b}).outlines;
}

TEST(Combine, OverlappingSquaresGiveOneNormalisedOutline) {
    const Outline a = box(0, 0, 4, 4), b = box(2, 2, 6, 6);
    // The squares share 2 x 2, so the union has 16 + 16 - 4 = 28 and the difference 16 - 4 = 12.
    // The area is signed, so a contour running the other way round fails.
    for (const auto& [result, vertices, area] : {std::tuple{united(a, b), 8, 28}, std::tuple{minus(a, b), 6, 12}}) {
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result.front().count(), vertices);
        EXPECT_EQ(contour_signed_area(result.front()), area);
    }
}

TEST(Combine, TouchingNestedAndDistantContours) {
    const Outline square = box(0, 0, 2, 2);
    // The frame covers 400 - 16 = 384. A square across the hole's edge removes only the 12 of its
    // 16 that lie outside the hole, which leaves 372.
    const Outline frame = box(0, 0, 20, 20, {box(4, 4, 8, 8)});
    const struct {
        const char* what;
        OutlineList result;
        size_t outlines, holes;
        double area;
    } cases[] = {
        {"minus a neighbour", minus(square, box(2, 0, 4, 2)), 1, 0, 4},
        {"plus a neighbour", united(square, box(2, 0, 4, 2)), 1, 0, 8},
        {"plus a corner's touch", united(square, box(2, 2, 4, 4)), 2, 0, 8},
        {"minus itself", minus(square, square), 0, 0, 0},
        {"minus an inner square", minus(frame, box(10, 10, 12, 12)), 1, 2, 380},
        {"a notch in the rim", minus(frame, box(18, 8, 22, 10)), 1, 1, 380},
        {"across the hole's edge", minus(frame, box(6, 6, 10, 10)), 1, 1, 372},
        {"an island", united(frame, box(5, 5, 6, 6)), 2, 1, 385},
    };
    for (const auto& c : cases) {
        size_t holes = 0;
        // Direct children are the holes; an island inside a hole counts as an outline of its own
        // in the list.
        for (const Outline& outline : c.result) holes += outline.children.size();
        EXPECT_EQ(std::tuple(c.result.size(), holes, area_of(c.result)), std::tuple(c.outlines, c.holes, c.area))
            << c.what;
    }
}

TEST(Combine, WithTheSelectionKeepsEveryPartAndThePolarity) {
    Outline unselected = box(0, 0, 50, 50);
    unselected.selected = false;
    const OutlineList list{unselected, box(0, 0, 10, 10), cut_out(box(2, 2, 8, 4)), box(30, 0, 32, 2)};

    // The strip splits both the big square and its cut-out, which with the distant square makes 2
    // + 2 + 1 parts. Each half of the cut-out keeps 2 x 2, hence 8.
    const OutlineList halves = combine_with_selection(list, box(4, -1, 6, 11), CombineMode::subtract);
    OutlineList cut_outs = halves;
    cut_outs.remove_if([](const Outline& outline) { return !outline.polarity; });
    EXPECT_EQ(copy_selected_outlines(halves).size(), 5u);
    EXPECT_EQ(area_of(cut_outs), 8);

    // The new square touches one outline at a corner only, and crosses nothing else.
    const OutlineList sum = combine_with_selection(list, box(10, 10, 12, 12), CombineMode::add);
    // The unselected outline of 2500 is not in the result. area_of adds the cut-out's 12 instead
    // of taking it off.
    EXPECT_EQ(sum.size(), 4u);
    EXPECT_EQ(area_of(sum), 100 + 12 + 4 + 4);

    // Adding fills the cut-out where they overlap, 12 - 4 = 8, and extends the big square by 24 -
    // 16 = 8.
    const OutlineList refilled = combine_with_selection(list, box(6, 1, 12, 5), CombineMode::add);
    EXPECT_TRUE(refilled.front().polarity);
    EXPECT_EQ(area_of({refilled.front()}), 8);
    EXPECT_EQ(area_of({refilled.back()}), 108);
}

// On a coarse grid edges often touch, overlap and meet at vertices. The polygons cross themselves and their holes too.
TEST(Combine, RenderedResultsEqualTheCombinedRenderingsOfRandomOperands) {
    constexpr int side = 48;
    // The fixed seed, with plain remainders instead of a library distribution, repeats the same
    // operands on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 600; ++round) {
        // Step 8 leaves six positions per axis, which forces shared edges and vertices; every
        // third round uses all 48.
        const int step = round % 3 == 0 ? 1 : 8;
        const auto random_polygon = [&] {
            // Off the sample positions, so that no sample lies on an edge.
            const auto place = [&] { return static_cast<int>(random() % (side / step)) * step; };
            std::vector<FixedPoint> vertices(3 + random() % 6);
            for (FixedPoint& vertex : vertices)
                vertex = {real_to_fixed(place() + 0.0371), real_to_fixed(place() + 0.1093)};
            return polygon(vertices);
        };
        Outline a = random_polygon(), b = random_polygon();
        if (round % 2) a.children = {random_polygon()};
        if (round % 5 == 0) b.children = {random_polygon()};

        // Where both operands cover a pixel in part, only the sum of the samples can be checked.
        const PixelImage in_a = coverage_of({a}, side, side), in_b = coverage_of({b}, side, side);
        const PixelImage sum = coverage_of(united(a, b), side, side), rest = coverage_of(minus(a, b), side, side);
        for (size_t i = 0; i < sum.pixels().size(); ++i) {
            const int ca = in_a.pixels()[i], cb = in_b.pixels()[i], cs = sum.pixels()[i], cr = rest.pixels()[i];
            // The difference and b never overlap and together make the union, so this holds for
            // partly covered pixels too; 1 allows for rounding.
            ASSERT_NEAR(cs, cr + cb, 1) << "round " << round;
            if (ca % full_coverage != 0 && cb % full_coverage != 0) continue;
            ASSERT_NEAR(cs, std::max(ca, cb), 1) << "round " << round;
            ASSERT_NEAR(cr, std::max(ca - cb, 0), 1) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace velloro

/*
 * Font contours made from plain test shapes are turned into glyph outlines, whose nesting, area,
 * bounds and advance must match figures worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/outlines/type/truetype_glyph.h"
#include "support/outlines.h"

namespace velloro {
namespace {

FontContour contour_of(Outline outline, bool reversed = false) {
    if (reversed) contour_reverse(outline);
    FontContour contour{outline.points.front()};
    // The outline repeats its first point at points[count()], so the last segment closes the
    // contour.
    for (int i = 1; i <= outline.count(); ++i) contour.segments.push_back({.end = outline.points[i]});
    return contour;
}

TEST(Glyph, NestsCountersInAnyOrderButNotOverlaps) {
    const FontContour counter = contour_of(box(4, 4, 8, 8), true), bowl = contour_of(box(0, 0, 12, 12));
    const FontContour cedilla = contour_of(box(2, 1, 4, -3), true);
    for (const auto& contours : {std::vector{bowl, counter, cedilla}, std::vector{cedilla, counter, bowl}}) {
        const Glyph glyph = glyph_outline_to_path({contours}, {}, to_fixed(truetype_em));
        ASSERT_EQ(glyph.outlines.size(), 2u);
        // The counter is cut from the bowl, 144 - 16, but the cedilla crosses the bowl's edge at y
        // = 0, so it stays an outline that adds its own 2 by 4.
        EXPECT_EQ(area_of(glyph.outlines), 144 - 16 + 8);
    }
}

TEST(Glyph, PlacesQuadraticsAtThePenAndKeepsTheAdvancesFraction) {
    const FontOutline arch{.contours = {{at(0, 0), {{at(3, 3), at(6, 0)}}}}, .advance = real_to_fixed(6.25)};
    const Glyph glyph = glyph_outline_to_path(arch, at(100, 200), to_fixed(10 * truetype_em));
    // One unit becomes ten and y turns over: the curve peaks at half its control's height, 1.5,
    // hence 200 - 15 = 185.
    EXPECT_EQ(glyph.outlines.front().bounds, box(100, 185, 160, 200).bounds);
    EXPECT_NEAR(area_of(glyph.outlines), 600, 2);
    EXPECT_EQ(glyph.metrics.advance, at(62.5, 0));
}

}  // namespace
}  // namespace velloro

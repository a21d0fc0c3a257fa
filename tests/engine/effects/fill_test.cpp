/*
 * Checks the bucket fill, the flood search and the colour range that decides which pixels match.
 * The fixture puts the shared colours and the colour range into a known state; a test then builds
 * a document, fills it from a clicked point and reads back pixels or the returned bounds. Fill
 * colours, match tables and clone source are kept outside the document, so they have to be set
 * before the fill. Points are written row first, while pixel access takes the column first.
 */
#include <gtest/gtest.h>
#include <random>

#include "engine/brush/clone_source.h"
#include "engine/brush/colours.h"
#include "engine/effects/fill/bucket_fill.h"
#include "engine/effects/fill/colour_range.h"
#include "engine/effects/fill/flood.h"
#include "engine/image/mask.h"
#include "engine/image/undo.h"
#include "support/documents.h"

namespace velloro {
namespace {

constexpr Pixel white = mask_bits | white_pixel, black = mask_bits, red = mask_bits | 0xFF0000;

class Fill : public testing::Test {
protected:
    // The tables are derived from the range, so they are built after its reset. With white as the
    // reference colour, floods run through white and stop at black.
    Fill() {
        set_primary_colour(0xFF0000);
        set_secondary_colour(black_pixel);
        reset_colour_range(white);
        build_colour_range_tables();
    }
    ~Fill() override {
        set_primary_colour(black_pixel);
        set_secondary_colour(white_pixel);
    }
};

// A wrapping range accepts hues up to hue_low and from hue_high on: {0, 5, 250, 255} leaves out 6
// to 249. The last two cases are ties with two gaps of 127 hues, and the gap starting at the lower
// hue is the one left out: 1 to 127 for {0, 128}, 0 to 126 for {127, 255}.
TEST_F(Fill, TheHueRangeLeavesOutTheWidestGapAndHoldsEveryHueSeen) {
    const std::pair<std::vector<int>, std::tuple<int, int, bool>> cases[] = {
        {{10, 15, 20}, {10, 20, false}}, {{0, 5, 250, 255}, {5, 250, true}}, {{}, {0, 0, false}},
        {{200, 255}, {200, 255, false}}, {{0, 128}, {0, 128, true}},         {{127, 255}, {127, 255, false}},
    };
    for (const auto& [seen, expected] : cases) {
        ColourRange& range = colour_range() = {};
        for (const int hue : seen) range.hue_seen[hue] = true;
        find_hue_gap();
        build_colour_range_tables();
        EXPECT_EQ(std::tuple(range.hue_low, range.hue_high, range.hue_wraps), expected);
        for (const int hue : seen) EXPECT_TRUE(colour_range_tables().hue_ok[hue]);
    }
}

TEST_F(Fill, AFloodReachesWhatAPixelByPixelSearchDoesAndCanBeUndone) {
    std::mt19937 random(1);
    for (unsigned walls = 20; walls < 50; ++walls) {
        PixelImage image(150, 130);
        for (Pixel& pixel : image.pixels()) pixel = random() % 100 < walls ? black : white;
        // The start pixel is forced to white, since a random wall there would leave nothing to
        // compare.
        image.at(64, 119) = white;
        PixelImage expected = image;
        for (std::vector<Point> open{{119, 64}}; !open.empty();) {
            const Point at = open.back();
            open.pop_back();
            // The bounds are tested first because neighbours are pushed unchecked. Painting a
            // pixel red also marks it as visited, which ends the search.
            if (!image.bounds().contains(at) || expected.at(at.h, at.v) != white) continue;
            expected.at(at.h, at.v) = red;
            for (const Point step : {Point{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) open.push_back(at + step);
        }
        const ImageDocPtr doc = make_doc(image);
        ASSERT_TRUE(bucket_fill(*doc, {119, 64}, {}));
        ASSERT_TRUE(pixels_of(*doc) == expected) << walls;
        exchange_undo();
        ASSERT_TRUE(pixels_of(*doc) == image);
    }
}

TEST_F(Fill, AVeryRaggedAreaOverflows) {
    // The black teeth cut the middle row into 12000 white runs of one pixel, all reachable from
    // the top row. Overflow is reported in a successful result, not as a failure.
    PixelImage comb(24000, 3, white);
    for (int x = 0; x < comb.width(); x += 2) comb.at(x, 1) = black;
    EXPECT_TRUE(flood_fill_from_point(*make_doc(comb), {0, 0})->overflow);
}

TEST_F(Fill, GradientsRunTowardTheirSide) {
    // Row and column of the primary colour for each type, clockwise from the top middle. The
    // opposite point, mirrored through the centre, has to be the secondary colour.
    const Point primary_at[] = {{0, 2}, {0, 4}, {2, 4}, {4, 4}, {4, 2}, {4, 0}, {2, 0}, {0, 0}};
    for (int type = 0; type < 8; ++type) {
        const FillSettings settings{FillKind::flood, FillSource::gradient, static_cast<GradientType>(type)};
        const ImageDocPtr doc = make_doc(5, 5), dot = make_doc(1, 1);
        ASSERT_TRUE(bucket_fill(*doc, {}, settings) && bucket_fill(*dot, {}, settings));
        const Point end = primary_at[type];
        EXPECT_EQ(get_image_pixel(*doc, end.h, end.v), red) << type;
        EXPECT_EQ(get_image_pixel(*doc, 2, 2), mask_bits | 0x800000) << type;
        EXPECT_EQ(get_image_pixel(*doc, 4 - end.h, 4 - end.v), black) << type;
        // A single pixel has no length to run along and takes the primary colour.
        EXPECT_EQ(get_image_pixel(*dot, 0, 0), red) << type;
    }
}

TEST_F(Fill, AFrisketFillKeepsToTheSideThatTakesPaint) {
    const ImageDocPtr doc = make_doc(20, 20);
    doc->outlines.emplace_back(make_rect_outline({5, 5, 10, 10})).selected = true;
    refresh_mask_from_outlines(*doc);
    doc->mask_paint_side = true;
    const FillSettings gradient{FillKind::frisket, FillSource::gradient, GradientType::bottom_right};
    // The click lies outside the outline, on the side that takes no paint, so the fill succeeds
    // with empty bounds.
    EXPECT_TRUE(bucket_fill(*doc, {1, 1}, gradient)->bounds.empty());
    fill_image_rect(*doc, {7, 7, 8, 8}, with_mask(white, 51), FillMode::whole_pixels);
    ASSERT_TRUE(bucket_fill(*doc, {6, 6}, gradient));
    EXPECT_EQ(get_image_pixel(*doc, 5, 5), 0u);
    EXPECT_EQ(get_image_pixel(*doc, 9, 9), 0xFF0000u);
    // This is the centre of the 5 x 5 area, where the gradient is half red. Mask 51 keeps a fifth
    // of the old white: 51 + 0.8 x 128 = 153 in red, and 51 in green and blue.
    EXPECT_EQ(get_image_pixel(*doc, 7, 7), make_pixel(153, 51, 51, 51));
    EXPECT_EQ(get_image_pixel(*doc, 1, 1), white);

    doc->mask_paint_side = false;
    EXPECT_TRUE(bucket_fill(*doc, {6, 6}, {FillKind::frisket})->bounds.empty());
    ASSERT_TRUE(bucket_fill(*doc, {1, 1}, {FillKind::frisket}));
    EXPECT_EQ(get_image_pixel(*doc, 5, 5), 0u);
    EXPECT_EQ(get_image_pixel(*doc, 1, 1), red);
}

TEST_F(Fill, AMarqueeOverTheEdgeIsFilledFromTheCloneSource) {
    const ImageDocPtr doc = make_doc(20, 20), source = make_doc(numbered_image(20, 20));
    set_aligned_clone_source(*source);
    doc->rect_selection_on = true;
    doc->selection_rect = {-5, 10, 8, 30};
    EXPECT_EQ(bucket_fill(*doc, {2, 12}, {FillKind::marquee, FillSource::clone})->bounds, (Rect{0, 10, 8, 20}));
    // Column 19 is inside the clipped marquee and column 9 just left of it.
    EXPECT_EQ(get_image_pixel(*doc, 19, 7), get_image_pixel(*source, 19, 7));
    EXPECT_EQ(get_image_pixel(*doc, 9, 7), white);
    // A click outside the marquee fills the whole picture.
    EXPECT_EQ(bucket_fill(*doc, {15, 2}, {FillKind::marquee})->bounds, doc->bounds());
    // The registration is separate from the document, so it is dropped before the source goes out
    // of scope.
    forget_clone_source(*source);
}

}  // namespace
}  // namespace velloro

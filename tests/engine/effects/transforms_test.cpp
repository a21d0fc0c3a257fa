/*
 * Checks shearing, rotating, scaling and projecting a floater, down to single pixels. Most tests
 * build a document whose floater holds a known image, transform it, then read back the floater's
 * pixels and the document's selection_rect, which gives its place. Ramps of red and green let a
 * result pixel tell which source pixel it came from, and the sum of the masks tells how much area
 * survived. Undo is global, so exchange_undo acts on the latest transform.
 */
#include "engine/effects/transforms.h"

#include <cmath>
#include <gmock/gmock.h>
#include <numbers>

#include "engine/effects/shear_rotation.h"
#include "engine/image/floater.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "support/documents.h"

namespace velloro {
namespace {

using testing::Each;
using testing::ElementsAre;

// Point takes the vertical coordinate first: the floater starts at column 400, row 300.
constexpr Point place{300, 400};

ImageDocPtr doc_with_floater(const PixelImage& image) {
    ImageDocPtr doc = make_doc(10, 10);
    doc->floater = make_doc(image);
    // Floater and rectangle must agree in size. The place lies far outside the 10 x 10 canvas,
    // which therefore does not limit the transforms.
    doc->selection_rect = image.bounds().offset(place);
    return doc;
}

// Red tells a pixel's column and green its row.
PixelImage ramps(int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        // Each channel has one byte, so neither side may exceed 256.
        for (int x = 0; x < width; ++x) image.at(x, y) = make_pixel(x, y, 0);
    }
    return image;
}

double selected_area(const ImageDoc& floater) {
    double area = 0;
    const PixelImage image = pixels_of(floater);
    // Mask 0 is fully selected and 255 not at all, so a pixel with mask 0x40 adds about 0.75.
    for (const Pixel pixel : image.pixels()) area += 1 - mask_of(pixel) / 255.0;
    return area;
}

TEST(Transforms, AShearedLineFadesThroughItsMaskAndMayMissTheTarget) {
    const Pixel source[] = {0x10, 0x50, 0x90};
    const auto sheared = [&](double offset) {
        std::vector<Pixel> target(6);
        shear_row(source, offset, target);
        return target;
    };
    EXPECT_THAT(sheared(2), ElementsAre(0xFF000010, 0xFF000010, 0x10, 0x50, 0x90, 0xFF000090));
    // Source pixel 0 starts a quarter into target pixel 1, which leaves that one a quarter masked
    // (0x40). Target pixel 2 mixes a quarter of 0x10 with three quarters of 0x50, giving 0x40.
    // Beyond the ends the nearest colour goes on under a full mask.
    EXPECT_THAT(sheared(1.25), ElementsAre(0xFF000010, 0x40000010, 0x40, 0x80, 0xBF000090, 0xFF000090));
    EXPECT_THAT(sheared(-0.75), ElementsAre(0x40000050, 0x80, 0xBF000090, 0xFF000090, 0xFF000090, 0xFF000090));
    // The whole line falls left of the target, so its last colour fills the row; at 6.5 it falls
    // to the right and the first colour does.
    EXPECT_THAT(sheared(-3), Each(0xFF000090));
    EXPECT_THAT(sheared(6.5), Each(0xFF000010));
}

TEST(Transforms, RotationTurnsPixelsAndMaskAnticlockwiseAboutTheCentre) {
    const ScopedTilePool small_pool;
    const struct {
        double degrees;
        int width, height;
    } cases[] = {{0, 251, 131},   {30, 282, 238},  {-30, 282, 238}, {90, 131, 251},
                 {-90, 131, 251}, {120, 238, 282}, {180, 251, 131}, {225, 269, 269}};
    // Sizes are rounded up, and a size that is already whole still grows by one, so 0 degrees
    // makes 251 x 131. For 30 degrees, 250 cos 30 + 130 sin 30 = 281.5 gives 282.
    for (const auto& [degrees, width, height] : cases) {
        SCOPED_TRACE(degrees);
        const ImageDocPtr doc = doc_with_floater(ramps(250, 130));
        ASSERT_TRUE(rotate_floater(*doc, degrees));
        // Half of the growth goes to each side, which keeps the centre. The division drops a
        // fraction towards zero.
        ASSERT_EQ(doc->selection_rect, Rect::at(400 - (width - 250) / 2, 300 - (height - 130) / 2, width, height));
        EXPECT_NEAR(selected_area(*doc->floater), 250 * 130, 60);

        const PixelImage turned = pixels_of(*doc->floater);
        const double s = std::sin(degrees * std::numbers::pi / 180), k = std::cos(degrees * std::numbers::pi / 180);
        double worst = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Partly masked pixels lie on the border, where the ramps need not hold.
                if (mask_of(turned.at(x, y)) != 0) continue;
                const double dx = x + 0.5 - width / 2.0, dy = y + 0.5 - height / 2.0;
                // Turns the result pixel back into the source, whose centre is at column 124.5 and
                // row 64.5. At 90 degrees a pixel above the centre comes from the right half,
                // which is anticlockwise.
                worst = std::max({worst, std::abs(124.5 + dx * k - dy * s - red_of(turned.at(x, y))),
                                  std::abs(64.5 + dx * s + dy * k - green_of(turned.at(x, y)))});
            }
        }
        EXPECT_LT(worst, 2.5);  // each shear rounds, and the size is rounded up
    }
}

TEST(Transforms, ThinFloatersKeepTheirColour) {
    for (const Point size : {Point{1, 1}, {1, 200}, {200, 1}}) {
        for (const double degrees : {-135, -90, -10, 45, 90}) {
            const ImageDocPtr doc = doc_with_floater(PixelImage(size.h, size.v, 0x123456));
            ASSERT_TRUE(rotate_floater(*doc, degrees));
            // Even 200 pixels scaled by 0.001 come to less than one, yet a column has to remain.
            ASSERT_TRUE(scale_floater(*doc, 0.001, 2));
            EXPECT_EQ(doc->floater->width, 1);
            // The corner may be masked, so only the colour is compared; it must hold outside the
            // shape too.
            EXPECT_EQ(get_image_pixel(*doc->floater, 0, 0) & colour_bits, 0x123456u);
        }
    }
}

TEST(Transforms, ScalingStaysCentredAndUndoBringsBackPixelsPlaceAndOutline) {
    const ImageDocPtr doc = doc_with_floater(ramps(101, 60));
    ASSERT_TRUE(scale_floater(*doc, 0.5, 2));
    // 50.5 columns round up to 51. The left edge moves by (101 - 51) / 2 = 25 and the top by (60 -
    // 120) / 2 = -30.
    EXPECT_EQ(doc->selection_rect, Rect::at(425, 270, 51, 120));
    // Half the width times twice the height leaves the area unchanged.
    EXPECT_NEAR(selected_area(*doc->floater), 101 * 60, 10);
    const PixelImage scaled = pixels_of(*doc->floater);
    EXPECT_NEAR(red_of(scaled.at(40, 100)), 80, 1);
    EXPECT_NEAR(green_of(scaled.at(40, 100)), 50, 1);

    exchange_undo();
    EXPECT_EQ(doc->selection_rect, Rect::at(400, 300, 101, 60));
    EXPECT_EQ(pixels_of(*doc->floater), ramps(101, 60));
    // A second exchange redoes the scaling.
    exchange_undo();
    EXPECT_EQ(pixels_of(*doc->floater), scaled);
}

TEST(Transforms, PerspectivePutsTheMiddleWhereTheDiagonalsCross) {
    const Quad trapezium{{{75, 0}, {125, 0}, {200, 100}, {0, 100}}};
    // Swapping left and right makes the corners run the other way round, which must work as well.
    const Quad mirrored{trapezium[1], trapezium[0], trapezium[3], trapezium[2]};
    for (const Quad& corners : {trapezium, mirrored}) {
        const ImageDocPtr doc = doc_with_floater(ramps(201, 201));
        ASSERT_TRUE(project_floater(*doc, corners, false));
        // Top, left, bottom, right: the corners' bounds with a margin of one pixel. The corners
        // are document coordinates, so the floater's earlier place plays no part.
        EXPECT_EQ(doc->selection_rect, (Rect{-1, -1, 101, 201}));
        EXPECT_NEAR(selected_area(*doc->floater), (50 + 200) / 2 * 100, 30);
        // The diagonals cross at (100, 20), which the margin shifts to (101, 21). Plain linear
        // interpolation would put the source's middle halfway down instead.
        const Pixel crossing = get_image_pixel(*doc->floater, 101, 21);
        EXPECT_NEAR(red_of(crossing), 100, 1);
        EXPECT_NEAR(green_of(crossing), 100, 1);
        EXPECT_EQ(mask_of(get_image_pixel(*doc->floater, 5, 5)), 255);
    }
}

TEST(Transforms, PerspectiveLeavesNoBlackForALaterBlurToDrawIn) {
    const ImageDocPtr doc = doc_with_floater(PixelImage(40, 40, white_pixel));
    ASSERT_TRUE(project_floater(*doc, {{{0, 0}, {20, 0}, {20, 20}, {0, 80}}}, true));
    const PixelImage projected = pixels_of(*doc->floater);
    // Masked pixels count too, as a blur would mix their colours into the visible ones.
    EXPECT_TRUE(std::ranges::all_of(projected.pixels(), [](Pixel p) { return (p & colour_bits) == white_pixel; }));
}

TEST(Transforms, QualityAveragesWhatOneSampleWouldMiss) {
    // A third of the size, with each sample on the middle of a column, of which every third is white.
    PixelImage stripes(90, 90, black_pixel);
    // The row length of 90 is a multiple of 3, so the white pixels line up as columns.
    for (size_t i = 1; i < stripes.pixels().size(); i += 3) stripes.pixels()[i] = white_pixel;
    // One sample sees only white; the average of one white and two black columns is 255 / 3 = 85.
    for (const auto& [quality, level] : {std::pair(false, 255), {true, 85}}) {
        const ImageDocPtr doc = doc_with_floater(stripes);
        ASSERT_TRUE(project_floater(*doc, {{{0.5, 0}, {30.5, 0}, {30.5, 30}, {0.5, 30}}}, quality));
        EXPECT_NEAR(red_of(get_image_pixel(*doc->floater, 15, 15)), level, 1);
    }
}

TEST(Transforms, OnlyConvexCornersWithinRangeAreProjectable) {
    const auto with_corner = [](RealPoint corner) { return is_projectable({{{0, 0}, {100, 0}, corner, {0, 100}}}); };
    // The diagonal between the neighbouring corners is x + y = 100. This corner lies just beyond
    // it, while (50, 50) is on it and (20, 20) makes a dent.
    EXPECT_TRUE(with_corner({51, 50}));
    for (const RealPoint corner : {RealPoint{50, 50}, {20, 20}, {300, -10}, {-50, 300}, {1e9, 1e9}, {NAN, 100}}) {
        EXPECT_FALSE(with_corner(corner)) << corner.x;
    }
}

TEST(Transforms, AnOversizeResultLeavesTheFloaterAsItWas) {
    const PixelImage strip(32767, 2, 0x123456);
    const ImageDocPtr doc = doc_with_floater(strip);
    const Quad wide{{{-20000, 0}, {20000, 0}, {20000, 5}, {-20000, 5}}};
    // The calls run in order on the same floater, so each also relies on the one before having
    // changed nothing. Even 0 degrees adds a column, taking 32767 past the largest signed 16-bit
    // number.
    for (const Result<>& result :
         {rotate_floater(*doc, 0), scale_floater(*doc, 2.1, 1), project_floater(*doc, wide, false)}) {
        EXPECT_EQ(result.failure().message, Message::out_of_memory);
    }
    EXPECT_EQ(doc->selection_rect, strip.bounds().offset(place));
    EXPECT_EQ(pixels_of(*doc->floater), strip);
}

}  // namespace
}  // namespace velloro

// Papers that are captured from a picture or built as halftone screens.
#include <cmath>
#include <gmock/gmock.h>
#include <numbers>

#include "engine/libraries/halftone.h"
#include "engine/libraries/paper_capture.h"
#include "support/documents.h"

namespace velloro {
namespace {

using testing::ElementsAre;

float degrees(double angle) { return static_cast<float>(angle * std::numbers::pi / 180); }

// Grey 20 x + 5 y.
ImageDocPtr make_slope() {
    PixelImage image(8, 6);
    for (int y = 0; y < image.height(); ++y) {
        // The largest value is 20 * 7 + 5 * 5 = 165, so nothing overflows a byte, and a grey value
        // tells which column and row it came from.
        for (int x = 0; x < image.width(); ++x) image.at(x, y) = grey_pixel(20 * x + 5 * y);
    }
    return make_doc(image);
}

TEST(PaperCapture, TheFarEdgesFadeIntoTheNearOnes) {
    const ImageDocPtr doc = make_slope();
    // With no band the area is copied as it stands: column 1 of row 2 is 20 + 10 = 30.
    EXPECT_EQ(make_grain_from_area(*doc, Rect::at(1, 2, 3, 1), 0), (GrainTile{3, 1, {30, 50, 70}}));

    // The weights are 1 and 1/2: columns become 6, 4, 2, 3, 4, 5 and rows 4, 3, 2, 3.
    const GrainTile tile = make_grain_from_area(*doc, doc->bounds(), 2).value();
    // The band is taken off both sizes, so 8 by 6 gives 6 by 4. Column 0 is wholly source column
    // 6, which follows on from column 5 at the tile's right edge; column 1 is half of 7 and half
    // of 1, hence 4. The first value is then 20 * 6 + 5 * 4 = 140.
    ASSERT_EQ(tile.height, 4);
    EXPECT_THAT(tile.row(0), ElementsAre(140, 100, 60, 80, 100, 120));
    EXPECT_THAT(tile.row(1), ElementsAre(135, 95, 55, 75, 95, 115));
    EXPECT_THAT(tile.row(2), ElementsAre(130, 90, 50, 70, 90, 110));
}

TEST(PaperCapture, LimitsTheBandAndRefusesWhatNoLibraryHolds) {
    const ImageDocPtr doc = new_image_doc(4200, 4200);
    const GrainTile tile = make_grain_from_area(*doc, Rect::of_size(100, 60), 40).value();
    // A band of 40 is cut to 30, half the shorter side, which leaves 100 - 30 by 60 - 30.
    EXPECT_EQ(std::pair(tile.width, tile.height), std::pair(70, 30));
    // This would be 4184 by 4184, over 17 million values, and it is refused rather than shrunk.
    EXPECT_FALSE(make_grain_from_area(*doc, doc->bounds(), 16));
}

// The values come from a separate program.
TEST(Halftone, ThresholdsOfEverySpot) {
    const struct {
        HalftoneSettings settings;
        int side;
        // The first values of the tile, row by row. They fit 256 k / (n + 1), rounded down, for
        // the k-th of n pixels in a cell: a lone pixel gets 128, and the sixteen of the 4 by 4
        // line screen run from 15 to 240.
        Bytes start;
    } cases[] = {
        {{4.1f, 0.24f, SpotType::sine_sum}, 17, {42, 14, 71, 142, 56, 28, 128, 227, 199, 113, 184, 241}},
        {{4.5f, 2.03f, SpotType::round_inverted_corners}, 10, {219, 97, 24, 36, 134, 158, 73, 60, 195, 231, 182, 85}},
        {{4, 0, SpotType::line}, 4, {15, 30, 45, 60, 135, 150, 165, 180, 240, 225, 210, 195}},
        {{5, 0.64f, SpotType::diamond}, 25, {9, 88, 206, 246, 226, 108, 29, 39, 49, 167, 216, 177}},
        {{3.6f, 2.55f, SpotType::cross}, 13, {36, 182, 91, 164, 201, 128, 219, 18, 54, 109, 237, 146}},
        {{6.3f, 0.32f, SpotType::round}, 20, {6, 56, 156, 187, 193, 162, 74, 106, 224, 249, 243, 206}},
        {{5.4f, 1.19f, SpotType::ellipse_sine}, 29, {85, 42, 68, 136, 145, 59, 17, 34, 128, 221, 238, 196}},
        {{4.5f, 2.68f, SpotType::diagonal}, 10, {97, 60, 48, 36, 195, 182, 170, 158, 134, 243, 219, 207}},
        {{1, 0, SpotType::round}, 1, {128}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.settings.type));
        GrainTile tile = build_halftone_cell(expected.settings).value();
        EXPECT_EQ(tile.width, expected.side);
        tile.values.resize(expected.start.size());
        EXPECT_EQ(tile.values, expected.start);
    }
}

// Large cells have long runs of spot values within the tolerance, which is where a sort can go astray.
TEST(Halftone, ThresholdsAreSpreadEvenlyAtEveryAngle) {
    for (int angle = 0; angle <= 180; ++angle) {
        // At multiples of 45 degrees a cell of 100 still has a small tile, 100 or 142 wide; at
        // other angles its tile may grow too large and another angle be used instead, so those
        // cells stay between 10 and 18.
        const float size = angle % 45 == 0 ? 100 : 10 + angle % 9;
        const GrainTile tile = build_halftone_cell({size, degrees(angle), SpotType(1 + angle % 8)}).value();
        const double low = std::ranges::count_if(tile.values, [](int value) { return value < 64; });
        // Values below 64 are a quarter of the 256 possible.
        EXPECT_NEAR(low / tile.values.size(), 0.25, 0.015) << angle;
    }
}

TEST(Halftone, ATileTooLargeForALibraryGivesWayToASimplerAngle) {
    for (const auto& [angle, simpler] : {std::pair{19, 0}, {35, 45}, {109, 90}, {161, 135}}) {
        // An upright cell repeats after 100 pixels. One turned by 45 degrees spans 100 times the
        // root of 2, about 141.4, and takes 142.
        EXPECT_EQ(build_halftone_cell({100, degrees(angle)}).value().width, simpler % 90 == 0 ? 100 : 142) << angle;
    }
}

}  // namespace
}  // namespace velloro

// The effects that take each pixel by itself.
#include <cmath>

#include "effect_support.h"
#include "engine/brush/clone_source.h"
#include "engine/effects/colour_effects.h"
#include "engine/effects/paint_over.h"
#include "engine/effects/tonal.h"
#include "engine/effects/video_legal.h"

namespace velloro {
namespace {

using testing::ElementsAre;

TEST(Tone, TableFollowsTheCurveToTheEndsOfBothSliders) {
    for (const Fixed contrast : {-ToneSettings::limit, 0, 30000, ToneSettings::limit}) {
        for (const Fixed brightness : {-ToneSettings::limit, 0, 30000, ToneSettings::limit}) {
            const ToneTable table = make_tone_table({contrast, brightness});
            // Brightness bends the value first, as a power, and contrast then steepens it about
            // one half, with the upper part a mirror image of the lower. At 0 both exponents are 1
            // and the table is the identity.
            const double steepness = std::exp(fixed_to_real(contrast)), gamma = std::exp(-fixed_to_real(brightness));
            for (int i = 0; i < 256; ++i) {
                const double y = std::pow(i / 255.0, gamma);
                const double curve = y < 0.5 ? std::pow(2 * y, steepness) / 2 : 1 - std::pow(2 - 2 * y, steepness) / 2;
                ASSERT_NEAR(table[i], curve * 255, 1.5) << contrast << " " << brightness << " " << i;
            }
        }
    }
}

TEST(Levels, TableStretchesThePointsAndPutsTheMidtoneAtHalf) {
    const ToneTable table = levels_table_build({50, 150, 44, 178});  // the midtone is 50 + (99 x 44 + 88) / 177
    EXPECT_THAT((std::array{table[0], table[50], table[51], table[150], table[255]}), ElementsAre(0, 0, 26, 255, 255));
    EXPECT_NEAR(table[75], 127.5, 0.5);
    const ToneTable step = levels_table_build({99, 100, 0, 178});
    EXPECT_THAT((std::array{step[99], step[100]}), ElementsAre(0, 255));
}

// Each grey from 20 to 219 occurs once in 200 pixels, so a hundredth is two pixels at either end
// and leaves 22 and 217. An image of one colour gives a single luminance, 76 for red, and white is
// then put one above black.
TEST(Levels, AutomaticPointsCutOffAHundredthAndStayApart) {
    const auto points = [](const PixelImage& image) {
        const ImageDocPtr doc = make_doc(image);
        LevelsSettings settings;
        choose_levels(levels_histogram(find_effect_target(*doc), no_progress()), settings);
        return std::pair(settings.levels_black, settings.levels_white);
    };
    PixelImage ramp(200, 1);
    for (int x = 0; x < 200; ++x) ramp.at(x, 0) = grey_pixel(20 + x);
    EXPECT_EQ(points(ramp), std::pair(22, 217));
    EXPECT_EQ(points(PixelImage(9, 9, 0xFF0000)), std::pair(76, 77));
    EXPECT_EQ(points(PixelImage(9, 9, black_pixel)), std::pair(0, 1));
}

// Four levels split the range into bands of 64, so 0x3F still gives 0 and 0x40 gives 0x55.
TEST(Posterize, LevelsAreEvenlySpaced) {
    EXPECT_EQ(affected(row_image({0x003F40, 0x7F80BF, 0xC0FF00}), with(posterize_rect, {4})),
              row_image({0x000055, 0x55AAAA, 0xFFFF00}));
    EXPECT_EQ(make_posterize_table(128)[255], 255);
}

TEST(ColourEffects, OverlayFollowsItsSource) {
    const auto overlay = [](double amount, AmountSource source, OverlayMode mode) -> Effect {
        return [=](EffectRun& run) { return co_apply_rows(run, {amount, source, mode}, 0xC80000); };
    };
    // A quarter of 0xC8 is 50, or 0x32, and three quarters of it are 150, or 0x96.
    EXPECT_EQ(affected(0x00C8C8, overlay(0.25, AmountSource::uniform, OverlayMode::cover)), 0x329696u);
    EXPECT_EQ(affected(0x00C8C8, overlay(0, AmountSource::uniform, OverlayMode::dye)), 0x00C8C8u);
    EXPECT_EQ(affected(0x00FFFF, overlay(1, AmountSource::uniform, OverlayMode::dye)), 0u);  // dyes only darken
    // A mask byte of 0x33 is a fifth, and a fifth of 200 is 0x28. The mask byte itself stays in
    // the result.
    EXPECT_EQ(affected(row_image({0, 0x33000000}), overlay(1, AmountSource::mask, OverlayMode::cover)),
              row_image({0, 0x33280000}));
}

TEST(ColourEffects, DensityGoesFromOneLimitToTheOther) {
    // With 128 for c that is 25600 / 287 - 32 = 57, or 0x39. A mask byte of 0 selects the other
    // limit, no density at all, which is white.
    EXPECT_EQ(affected(0x4080C0, with(dc_apply_rows, {})), 0x4080C0u);
    // Doubling the density of c gives (c + 32)^2 / 287 - 32.
    EXPECT_EQ(affected(row_image({0x00808080, 0xFF808080}), with(dc_apply_rows, {2, 0, AmountSource::mask})),
              row_image({0x00FFFFFF, 0xFF393939}));
}

// The luminance is 100 and the limits are 0.4 x 255 = 102 and 255. A sum has to exceed a limit to
// pass it, and it is not cut off at 255: a mask byte of 0x9C makes 256 and goes over the upper
// one.
TEST(ColourEffects, ThresholdsSplitLuminancePlusSource) {
    const ThresholdSettings settings{1, 2, 3, 1.0, 0.4, ThresholdSource::mask};
    EXPECT_EQ(affected(row_image({0x02646464, 0x03646464, 0x9B646464, 0x9C646464}), with(gs_apply_rows, settings)),
              row_image({0x02000003, 0x03000002, 0x9B000002, 0x9C000001}));
}

TEST(Sources, CloneRowsAreOffsetAndFallBackWithoutASource) {
    const ImageDocPtr source = make_doc(row_image({7, 8}));
    set_aligned_clone_source(*source);
    // Row 5 reads source row 0, and column 3 reads column -1. The four pixels thus start one
    // before the source and end one after it; those outside are white in the first call and 0 in
    // the second.
    clone_state().clone_offset = {.v = -5, .h = -4};
    std::array<Pixel, 4> row;
    read_clone_source_row(5, 3, row);
    EXPECT_THAT(row, ElementsAre(white_pixel, 7, 8, white_pixel));
    read_clone_source_row_zero(5, 5, row);
    EXPECT_THAT(row, ElementsAre(8, 0, 0, 0));

    forget_clone_source(*source);
    AmountSource amount = AmountSource::mask;
    ThresholdSource threshold = ThresholdSource::clone_luminance;
    HeightSource height = HeightSource::clone_difference;
    fall_back(amount, *source);
    fall_back(threshold, *source);
    fall_back(height, *source);
    EXPECT_EQ(amount, AmountSource::paper_grain);
    EXPECT_EQ(threshold, ThresholdSource::paper_grain);
    EXPECT_EQ(height, HeightSource::paper_grain);
}

TEST(VideoLegal, StrongColoursLandOnTheNearerLimitAndOthersStay) {
    for (const VideoStandard standard : {VideoStandard::ntsc, VideoStandard::pal}) {
        for (const Pixel legal : {0x000000, 0x808080, 0xFFFFFF, 0x0000FF, 0xC08060}) {
            EXPECT_EQ(affected(legal, with(vl_apply_rows, {standard})), legal);
        }
    }
    // Cyan has a chroma of 5180 in NTSC and 5179 in PAL; yellow has a peak of 10920 in NTSC.
    const auto level = [](double factor, double gamma) { return 255 * std::pow(factor, gamma); };
    EXPECT_NEAR(blue_of(affected(0x00FFFF, with(vl_apply_rows, {}))), level(4428.0 / 5180, 2.2), 1);
    EXPECT_NEAR(blue_of(affected(0x00FFFF, with(vl_apply_rows, {VideoStandard::pal}))), level(4096.0 / 5179, 2.8), 1);
    EXPECT_NEAR(red_of(affected(0xFFFF00, with(vl_apply_rows, {}))), level(9963.0 / 10920, 2.2), 1);
}

// The columns of the first row that a grid's lines cover.
std::vector<int> line_columns(const GridSettings& grid, const Rect& rect, int reduction = 1) {
    std::vector<Pixel> buffer(rect.width() / reduction * (rect.height() / reduction));
    draw_grid_into_buffer_reduced(grid, buffer, rect, reduction);
    std::vector<int> columns;
    for (int x = 0; x < rect.width() / reduction; ++x) {
        if (buffer[x] == grid.line_colour) columns.push_back(x);
    }
    return columns;
}

// Lines stand at multiples of 12, and one that is a pixel wide takes the column before its
// position. A thickness of 1.5 still gives one column and 1.6 gives two, one on either side; the
// line at 0 then shows its right half in column 0. Row 4 is used there because no horizontal line
// crosses it.
TEST(Grid, LinesAreCentredOnTheirPositionsInEveryTile) {
    EXPECT_THAT(line_columns({}, Rect::of_size(36, 4)), ElementsAre(11, 23, 35));
    EXPECT_THAT(line_columns({}, Rect::at(120, 0, 36, 4)), ElementsAre(11, 23, 35));
    EXPECT_THAT(line_columns({}, Rect::of_size(36, 4), 2), ElementsAre(5, 11, 17));
    EXPECT_THAT(line_columns({.thickness = 1.5f}, Rect::at(0, 4, 20, 1)), ElementsAre(11));
    EXPECT_THAT(line_columns({.thickness = 1.6f}, Rect::at(0, 4, 20, 1)), ElementsAre(0, 11, 12));
    EXPECT_THAT(line_columns({.type = GridType::dots}, Rect::at(0, 10, 20, 1)), ElementsAre());
    // Dots appear where a row and a column of the grid meet, so row 10 has none and row 11 has
    // one.
    EXPECT_THAT(line_columns({.type = GridType::dots}, Rect::at(0, 11, 20, 1)), ElementsAre(11));
    EXPECT_THAT(line_columns({.type = GridType::horizontal}, Rect::at(0, 11, 3, 1)), ElementsAre(0, 1, 2));
}

TEST(Grid, TransparentGridLeavesThePictureBetweenItsLines) {
    const PixelImage result = affected(busy_image(20, 20), with(paint_grid, {.transparent = true}));
    EXPECT_EQ(result.at(11, 3), 0xFF8080FF);
    EXPECT_EQ(result.at(10, 3), busy_image(20, 20).at(10, 3));
}

// The steps share the grid's settings and build on one another, starting with the grid hidden,
// when points stay where they are. A point exactly between two lines goes to the one nearer zero:
// 18 to 12 and -18 to -12, while 18.1 goes to 24. Vertical lines move x alone.
TEST(Grid, PointsSnapToTheNearestLineWhileItIsShown) {
    const auto snapped = [](double x, double y) {
        FixedPoint point{real_to_fixed(x), real_to_fixed(y)};
        snap_to_grid(point);
        return std::pair(fixed_round(point.x), fixed_round(point.y));
    };
    EXPECT_EQ(snapped(17, 19), std::pair(17, 19));
    grid_settings().grid_shown = true;
    EXPECT_EQ(snapped(18, 18.1), std::pair(12, 24));
    EXPECT_EQ(snapped(-19.2, -18), std::pair(-24, -12));
    grid_settings().type = GridType::vertical;
    EXPECT_EQ(snapped(17, 19), std::pair(12, 19));
}

}  // namespace
}  // namespace velloro

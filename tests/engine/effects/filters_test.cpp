// The effects that look at a pixel's neighbours: kernel filters, lighting and distortions.
#include <cmath>

#include "base/random.h"
#include "effect_support.h"
#include "engine/effects/colour_mean.h"
#include "engine/effects/kernel_filters.h"
#include "engine/effects/kernel_means.h"
#include "engine/effects/lighting.h"
#include "engine/effects/map_distortion.h"
#include "engine/effects/random_lenses.h"
#include "engine/effects/surface_lighting.h"
#include "engine/effects/wave_distortion.h"

namespace velloro {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(Kernel, SpansAreFlooredAtBothEnds) {
    EXPECT_THAT(make_kernel(1), ElementsAre(FieldsAre(-1, 0, 0), FieldsAre(0, -1, 1), FieldsAre(1, 0, 0)));
    EXPECT_THAT(make_kernel(1.5)[1], FieldsAre(0, -2, 1));
    EXPECT_THAT(make_kernel(10, 0, 0.09), ElementsAre(FieldsAre(0, -10, 10)));
    EXPECT_THAT(make_kernel(10, std::numbers::pi / 4, 0.1).front(), FieldsAre(-7, 6, 7));  // up to the right
}

// Compares the filter with a slow sum over the kernel at the corners and at points between them. A
// radius of 70 on a picture 12 rows high makes most of the kernel fall outside, where clamping
// counts the border pixel again for each position.
TEST(Blur, IsThePlainMeanUnderTheKernelWithTheBorderRepeated) {
    const PixelImage image = busy_image(270, 12);
    for (const DirectionalBlurSettings settings : {DirectionalBlurSettings{4.5f, 0, 1}, {9, 2, 0.3f}, {70, 0, 1}}) {
        const PixelImage result = affected(image, with(apply_directional_blur, settings));
        const Kernel kernel =
            make_kernel(settings.directional_radius, settings.directional_angle, settings.directional_ratio);
        for (const Point p : {Point{0, 0}, Point{5, 130}, Point{6, 256}, Point{11, 269}}) {
            ColourMean mean;
            for (const KernelSpan& span : kernel) {
                for (int x = span.x0; x <= span.x1; ++x) {
                    mean.add(image.at(std::clamp(p.h + x, 0, 269), std::clamp(p.v + span.row, 0, 11)));
                }
            }
            // The mean carries colour without a mask; the test picture has a full mask, which the
            // blur must leave alone.
            EXPECT_EQ(result.at(p.h, p.v), mask_bits | mean.colour()) << settings.directional_radius;
        }
    }
    // Three different channel values near the top of the range would show a rounding loss in any
    // of them, even with a radius far larger than the picture.
    EXPECT_THAT(affected(PixelImage(8, 8, 0xFFFEFD), with(apply_blur, {100})).pixels(), Each(0xFFFEFDu));
}

TEST(Sharpen, MovesLightnessFromTheMeanAndLeavesFlatColourExact) {
    // With radius 1 on a single row, the means around the step are 110 and 140.
    const PixelImage step = row_image({0x646464, 0x646464, 0x969696, 0x969696});
    // The second pixel is 10 below its mean and the third 10 above. The fall is halved, 100 - 5 =
    // 95, while the rise counts in full, 150 + 10 = 160.
    EXPECT_EQ(affected(step, with(apply_sharpen, {1, 1, 0.5f})), row_image({0x646464, 0x5F5F5F, 0xA0A0A0, 0x969696}));
    // High pass puts the same differences around 128: 118 and 138.
    EXPECT_EQ(affected(step, with(apply_high_pass, {1})), row_image({0x808080, 0x767676, 0x8A8A8A, 0x808080}));
    EXPECT_EQ(affected(0xFF00FF, with(apply_sharpen, {})), 0xFF00FFu);
}

TEST(Lighting, LightIsFullAtItsAimPointAndFallsOffToTheAmbient) {
    // Without lights the default ambient of 0.3 remains: 255 becomes 77 and 100 becomes 30.
    EXPECT_EQ(affected(0xFF6400, with(apply_lighting, {})), 0x4D1E00u);

    const Light light{.distance = 1, .spread = 0.4f, .colour = 0xFFFF00};
    // The lamp is yellow and the ambient blue, so the two can be read apart: red and green show
    // the lamp, blue stays at 200 x 0.5 = 100. The corner lies outside the cone and gets the
    // ambient alone.
    const PixelImage lit = affected(PixelImage(100, 100, 0xC8C8C8), with(apply_lighting, {{light}, {0, 0, 0.5f}}));
    EXPECT_EQ(lit.at(50, 50), 0xC8C864u);
    EXPECT_EQ(lit.at(0, 0), 0x000064u);
    // The point is 20 pixels off the aim point with the lamp 100 away, so the cosine is 0.981. The
    // cone leaves 0.754 of the light and the cubed cosine 0.943 of that, about 142 in red.
    const double cosine = 100 / std::hypot(100, 20);
    EXPECT_NEAR(red_of(lit.at(70, 50)), 200 * (cosine - std::cos(0.4)) / (1 - std::cos(0.4)) * std::pow(cosine, 3),
                0.6);
}

// A light parallel to the picture, at no distance, without spread, or with a value that is not
// finite has to add nothing. The expected 30 is the ambient share of 100.
TEST(Lighting, ImpossibleLightsGiveNoLight) {
    for (const Light light : {Light{.direction_x = 1, .direction_z = 0}, Light{.distance = 0}, Light{.spread = 0},
                              Light{.x = std::nanf("")}, Light{.brightness = INFINITY}}) {
        EXPECT_THAT(affected(PixelImage(4, 4, 0x646464), with(apply_lighting, {{light}})).pixels(), Each(0x1E1E1Eu));
    }
}

TEST(Lighting, StopsBetweenRows) {
    const ImageDocPtr doc = make_doc(1, 3, 0x646464);
    // The first poll answers no and the second yes, so two rows are lit and the third keeps its
    // colour. Stopping still counts as success.
    StopAtPoll progress(2);
    ASSERT_TRUE(apply_effect(find_effect_target(*doc), with(apply_lighting, {}), progress));
    EXPECT_THAT(pixels_of(*doc).pixels(), ElementsAre(0x1E1E1E, 0x1E1E1E, 0x646464));
}

Effect surface(int direction, bool highlight, float mean = 0) {
    // The lambda is mutable so that its own copy of the mean can be passed on as a writable
    // variable.
    return [=](EffectRun& run) mutable {
        return surface_light_apply(run, {100, direction, HeightSource::mask, highlight}, mean);
    };
}

TEST(SurfaceLighting, FlatSurfaceKeepsItsColourHoweverOftenTheHighlightIsSwitched) {
    // Plain and highlighted runs alternate, so anything kept from one mode would show in the next
    // run of the other.
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(affected(busy_image(9, 9), surface(1, false)), busy_image(9, 9));
        ASSERT_EQ(affected(row_image({0xFFFFFF, 0, 0}), surface(1, true)), row_image({0xFFFFFF, 0x040404, 0}));
    }
}

TEST(SurfaceLighting, SlopesTowardTheLightAreBrighterAndTheGivenMeanSetsTheRelief) {
    // A mean of 5 makes a fall of 10 a slope of a half: (1 +- 0.5) / sqrt(1.25) of 100.
    const PixelImage ridge = row_image({0x00646464, 0x0A646464, 0x00646464});
    // The middle pixel falls toward the light: 134.2 gives 0x86. The first rises away from it:
    // 44.7 is cut to 0x2C. The last has no neighbour to fall to and stays at 100. Direction 6 is
    // opposite to 2 and swaps the first two results.
    EXPECT_EQ(affected(ridge, surface(2, false, 5)), row_image({0x002C2C2C, 0x0A868686, 0x00646464}));
    EXPECT_EQ(affected(ridge, surface(6, false, 5)), row_image({0x00868686, 0x0A2C2C2C, 0x00646464}));
}

Effect distortion(float amount, int steps, float mean) {
    return [=](EffectRun& run) mutable { return distortion_filter(run, {amount, steps, HeightSource::mask}, 0, mean); };
}

TEST(MapDistortion, PixelsMoveAlongTheSlopeOrTheDirection) {
    // The mask falls by 1 a pixel. Two steps take the mean of the next two pixels, or of the last one twice.
    const PixelImage ramp = row_image({0x03000000, 0x02000010, 0x01000040, 0x00000080});
    // The first pixel becomes (0x10 + 0x40) / 2 = 0x28 and the second (0x40 + 0x80) / 2 = 0x60.
    // Masks stay where they are although colours move.
    EXPECT_EQ(affected(ramp, distortion(1, 2, 1)), row_image({0x03000028, 0x02000060, 0x01000080, 0x00000080}));
    // In the angle mode the first pixel moves by 3 x 0.5, onto the centre of the second.
    EXPECT_EQ(affected(ramp, distortion(1, 20, 2)).at(0, 0), 0x03000010u);
}

TEST(MapDistortion, HardEdgeInANearlyFlatMapKeepsItsDirection) {
    // The drop of 255 is 255 million times the given mean. The second pixel must still be pulled
    // right, to the last colour, and the first, facing the rise, must stay at the left border.
    const PixelImage edges = row_image({0x00000001, 0xFF000002, 0x00000003, 0x00000004});
    EXPECT_EQ(affected(edges, distortion(16, 19, 1e-6f)), row_image({0x00000001, 0xFF000004, 0x00000003, 0x00000004}));
}

TEST(RandomLenses, LensShowsThePictureOrTheColourAndHasASmoothEdge) {
    const ImageDocPtr picture = make_doc(4, 4, 0x00FF00);
    for (ImageDoc* const shown : {picture.get(), static_cast<ImageDoc*>(nullptr)}) {
        seed_random(77777);
        // Drawing from the same seed predicts the centre. This relies on the effect drawing the
        // column first and the row second, before any other random number.
        const double x = 60 * random_unit(), y = 60 * random_unit();
        seed_random(77777);
        const PixelImage result = affected(PixelImage(60, 60, black_pixel), [&](EffectRun& run) {
            return apply_lens_effect(run, {1, 20, 20, 4}, shown, 0xFF0000);
        });
        const Pixel inside = shown ? 0x00FF00 : 0xFF0000;
        for (int v = 0; v < 60; ++v) {
            for (int h = 0; h < 60; ++h) {
                const double distance = std::hypot(h - x, v - y);
                // The lens is 20 across. A band of one pixel either side of its radius is skipped,
                // since blended colours are allowed there.
                if (std::abs(distance - 10) < 1) continue;
                ASSERT_EQ(result.at(h, v), distance < 10 ? inside : black_pixel);
            }
        }
        EXPECT_TRUE(std::ranges::any_of(result.pixels(), [=](Pixel p) { return p != black_pixel && p != inside; }));
    }
}

TEST(RandomLenses, EndlessSupersamplingCanBeStopped) {
    const ImageDocPtr doc = make_doc(busy_image(200, 1));
    StopAtPoll progress(1);
    // So much supersampling would take far too long to finish, so the effect has to poll while it
    // is still sampling. The canvas must then be unchanged.
    const auto lenses = [](EffectRun& run) { return apply_lens_effect(run, {40, 3, 3, 30000}, nullptr, 0); };
    ASSERT_TRUE(apply_effect(find_effect_target(*doc), lenses, progress));
    EXPECT_EQ(pixels_of(*doc), busy_image(200, 1));
}

TEST(Wave, DragsEitherWayAlongEitherAxisOnALargePicture) {
    // One straight band 40 across. Ten pixels from its tooth the comb pulls by -ln(sin(pi / 4)) x 80 = 27.6.
    for (const bool horizontal : {true, false}) {
        for (const int sign : {1, -1}) {
            const WaveParameters comb{fixed_one, 0, horizontal, sign * to_fixed(2), fixed_half, 0};
            const PixelImage image = horizontal ? numbered_image(1600, 40) : numbered_image(40, 1600);
            const PixelImage result = affected(image, with(render_rake_effect, comb));
            // Lets the same checks serve both axes: along is the direction of the pull, across
            // runs from tooth to tooth.
            const auto at = [&](const PixelImage& pixels, int along, int across) {
                return horizontal ? pixels.at(along, across) : pixels.at(across, along);
            };
            // Both places are farther than 28 from either end, so the pixel looked up is inside
            // the picture.
            for (const int along : {100, 1500}) {
                // Half-way between two teeth the sine is 1 and its logarithm 0, so nothing moves.
                EXPECT_EQ(at(result, along, 20), at(image, along, 20));
                EXPECT_EQ(at(result, along, 10), at(image, along - sign * 28, 10));
            }
            // The tooth pulls by 519, of which the soft edge of 50 leaves 50 / (2 + 519 / 50) inside.
            EXPECT_EQ(at(result, sign > 0 ? 0 : 1599, 0), at(image, sign > 0 ? 4 : 1596, 0));
        }
    }
}

TEST(Wave, ExtremeSettingsStayInsideThePictureAndItsSample) {
    const WaveParameters extreme{fixed_one,    fixed_one, false,     -to_fixed(10),
                                 to_fixed(10), 1,         fixed_one, WaveQuality::supersampled};
    // On a flat picture any sample taken from outside it would show up as another colour.
    EXPECT_THAT(affected(PixelImage(5000, 2, 0x123456), with(render_rake_effect, extreme)).pixels(), Each(0x123456u));
    // Even at the smallest spacing there are 256 paths, each with one entry per column.
    EXPECT_THAT(rake_sample_paths({.spacing = WaveParameters::min_spacing, .amplitude = 0}, Rect::of_size(300, 1)),
                testing::AllOf(testing::SizeIs(256), Each(testing::SizeIs(300))));
}

}  // namespace
}  // namespace velloro

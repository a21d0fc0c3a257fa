// Every effect on every kind of target.
#include "base/memory.h"
#include "base/random.h"
#include "effect_support.h"
#include "engine/effects/colour_effects.h"
#include "engine/effects/kernel_filters.h"
#include "engine/effects/lighting.h"
#include "engine/effects/map_distortion.h"
#include "engine/effects/paint_over.h"
#include "engine/effects/random_lenses.h"
#include "engine/effects/surface_lighting.h"
#include "engine/effects/tonal.h"
#include "engine/effects/video_legal.h"
#include "engine/effects/wave_distortion.h"
#include "engine/image/floater.h"
#include "engine/image/mask.h"
#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {
namespace {

struct EffectCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Effect effect;
    // Set for effects that move pixels and read the canvas at other places. They depend on undo
    // and fail with out_of_memory in a document that has none.
    bool samples_canvas = false;
};

const EffectCase effect_cases[] = {
    {"tone", with(tone_apply_to_image, {fixed_half, fixed_half})},
    {"levels", with(levels_apply_rows, {40, 200, 60})},
    {"posterize", with(posterize_rect, {})},
    {"negative", negate_rect},
    {"video_legal", with(vl_apply_rows, {})},
    {"overlay", [](EffectRun& run) { return co_apply_rows(run, {}, 0x2060C0); }},
    {"density", with(dc_apply_rows, {2, 0.5, AmountSource::luminance})},
    {"threshold", with(gs_apply_rows, {})},
    {"blur", with(apply_blur, {})},
    {"directional_blur", with(apply_directional_blur, {10, 1, 0.3f})},
    {"high_pass", with(apply_high_pass, {})},
    {"sharpen", with(apply_sharpen, {})},
    {"fill", [](EffectRun& run) { return fill_target(run, 0x2060C0); }},
    {"grid", with(paint_grid, {})},
    {"lighting", with(apply_lighting, {{Light{}}})},
    {"surface_lighting",
     [](EffectRun& run) {
         // Starts at zero in each run, so no mean is carried over from one target to the next.
         float mean = 0;
         return surface_light_apply(run, {.height_source = HeightSource::luminance}, mean);
     }},
    {"map_distortion",
     [](EffectRun& run) {
         float mean = 0;
         return distortion_filter(run, {4, 3, HeightSource::luminance}, 0, mean);
     },
     true},
    {"lenses",
     [](EffectRun& run) {
         return apply_lens_effect(run, {5, 10, 20, 2}, nullptr, 0x2060C0);
     },
     true},
    {"wave", with(render_rake_effect, {.quality = WaveQuality::supersampled_bilinear}), true},
};

constexpr Rect selected = Rect::at(100, 90, 60, 50);  // across four tiles

// Does nothing, but has the signature of the other selectors so that all four fit in one list.
void select_nothing(ImageDoc&) {}

void select_marquee(ImageDoc& doc) {
    doc.rect_selection_on = true;
    doc.selection_rect = selected;
}

// A slanted triangle with a feather of 4 gives partly masked pixels as well as full and empty
// ones. The mask is rendered from the outlines and the feather settings, so the refresh comes
// last.
void select_feathered_frisket(ImageDoc& doc) {
    doc.outlines.push_back(
        make_outline({{to_fixed(100), to_fixed(90)}, {to_fixed(160), to_fixed(100)}, {to_fixed(110), to_fixed(140)}}));
    doc.outlines.back().selected = doc.mask_display_on = doc.feather_on = true;
    doc.feather_radius = to_fixed(4);
    refresh_mask_from_outlines(doc);
}

// The floater is lifted from the frisket selection, so that is made first; floater_active then
// makes the floater the target. ASSERT_TRUE returns from this function on failure, which is why it
// has to be void.
void select_floater(ImageDoc& doc) {
    select_feathered_frisket(doc);
    ASSERT_TRUE(float_selection(doc, false, true));
    doc.floater_active = true;
}

class EveryEffect : public testing::TestWithParam<EffectCase> {};

TEST_P(EveryEffect, ChangesOnlyItsTargetKeepsTheMaskAndCanBeUndone) {
    const ScopedTilePool small_pool;
    for (const auto select : {select_nothing, select_marquee, select_feathered_frisket, select_floater}) {
        const ImageDocPtr doc = make_doc(busy_image(250, 150));
        select(*doc);
        const bool on_floater = select == select_floater, masked = select == select_feathered_frisket;
        // Refers to the document whose pixels the effect should change: the floater if there is
        // one, otherwise the canvas.
        const ImageDoc& image = on_floater ? *doc->floater : *doc;
        // For the frisket this is the whole picture, because the mask test in the loop sets the
        // limit there.
        const Rect area = select == select_marquee ? selected : image.bounds();
        const PixelImage canvas = pixels_of(*doc), before = pixels_of(image);

        ASSERT_TRUE(apply_effect(find_effect_target(*doc), GetParam().effect));
        const PixelImage after = pixels_of(image);
        EXPECT_NE(after, before);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Pixel old = before.at(x, y);
                // Mask 255 means fully protected. The mask counts only for the frisket case; with
                // no selection or a marquee, the picture's full mask does not hold the effect
                // back.
                const bool inside = area.contains(Point{y, x}) && !(masked && mask_of(old) == 255);
                // Inside the target the colour may be anything, so the pixel is compared with
                // itself under the old mask, which tests the mask alone. Outside, the whole pixel
                // must be the old one.
                ASSERT_EQ(after.at(x, y), inside ? keep_mask(after.at(x, y), old) : old) << x << ", " << y;
            }
        }
        // Work on a floater leaves the canvas as it was and does not mark the document as changed.
        EXPECT_EQ(doc->changed, !on_floater);
        EXPECT_EQ(pixels_of(*doc) == canvas, on_floater);

        exchange_undo();
        EXPECT_EQ(pixels_of(image), before);
    }
}

TEST_P(EveryEffect, PreviewMatchesTheResultAndChangesNothing) {
    const ImageDocPtr doc = make_doc(busy_image(250, 150));
    select_feathered_frisket(*doc);
    const EffectTarget target = find_effect_target(*doc);
    const PixelImage before = pixels_of(*doc);
    // One column wider than the target, to see what the preview does with the part it has no
    // picture for.
    PixelImage pane(target.rect.width() + 1, target.rect.height());
    // Preview and real run start from the same seed, as the lenses would otherwise land in
    // different places.
    seed_random(5);
    ASSERT_TRUE(preview_effect(target, target.rect, GetParam().effect, pane));
    EXPECT_EQ(pixels_of(*doc), before);
    // A preview must not arm undo either, or the next undo would act on something the user never
    // applied.
    EXPECT_FALSE(doc->changed || undo_state().armed);

    seed_random(5);
    ASSERT_TRUE(apply_effect(target, GetParam().effect));
    const PixelImage result = read_pixel_rect(doc->canvas, target.rect);
    for (int y = 0; y < pane.height(); ++y) {
        ASSERT_THAT(pane.row(y).first(result.width()), testing::ElementsAreArray(result.row(y)));
        ASSERT_EQ(pane.row(y).back(), white_pixel);
    }
}

TEST_P(EveryEffect, SurvivesEmptyAndTinyTargetsAndTheLackOfUndo) {
    const ImageDocPtr doc = make_doc(busy_image(40, 60));
    // The marquee starts at column 100 and the picture is 40 wide, so the target is empty. That is
    // a success which changes nothing and arms no undo.
    select_marquee(*doc);  // wholly beside this picture
    EXPECT_TRUE(apply_effect(find_effect_target(*doc), GetParam().effect));
    EXPECT_FALSE(doc->changed || undo_state().armed);

    doc->rect_selection_on = false;
    doc->no_undo = true;
    const Result<> result = apply_effect(find_effect_target(*doc), GetParam().effect);
    // The message can be read from a success too, where it is the empty TextId.
    EXPECT_EQ(result.failure().message, GetParam().samples_canvas ? Message::out_of_memory : TextId{});
    EXPECT_EQ(doc->changed, !GetParam().samples_canvas);
    // The changed flag has to agree with the pixels: a refused effect leaves both alone.
    EXPECT_EQ(pixels_of(*doc) != busy_image(40, 60), doc->changed);

    // Single pixels, rows and columns leave the filters without neighbours. The helper itself
    // expects success; the picture is not compared.
    for (const Point size : {Point{1, 1}, Point{1, 9}, Point{9, 1}})
        affected(busy_image(size.h, size.v), GetParam().effect);
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, testing::ValuesIn(effect_cases),
                         [](const auto& test) { return test.param.name; });

TEST(EffectFrame, HalfSelectedPixelsTakeHalfTheChange) {
    // Masks of 0, 128 and 255 let the change through in full, by 127 / 255, and not at all.
    // Negating black adds 255, so the middle pixel gets 127, or 0x7F.
    const ImageDocPtr doc = make_doc(row_image({0x00000000, 0x80000000, 0xFF000000}));
    ASSERT_TRUE(apply_effect({doc.get(), doc.get(), doc->bounds(), true}, negate_rect));
    EXPECT_EQ(pixels_of(*doc), row_image({0x00FFFFFF, 0x807F7F7F, 0xFF000000}));
}

TEST(EffectFrame, LackOfMemoryIsReportedAndChangesNothing) {
    const ScopedTilePool small_pool;
    const ImageDocPtr doc = make_doc(busy_image(3000, 2));
    // Claimed after the document is made, which needs memory itself, and kept in a variable so
    // that it is still held while the effect runs.
    const auto all_but_a_little = MemoryClaim::make(FreeMem() - 100000);
    EXPECT_EQ(apply_effect(find_effect_target(*doc), with(apply_blur, {100})).failure().message,
              Message::out_of_memory);
    EXPECT_FALSE(doc->changed);
}

TEST(EffectFrame, SettingsOutsideTheDialogsRangesAreRefused) {
    // Every comparison with NaN is false, so a range check has to be written so that a false
    // comparison refuses the value.
    const float nan = std::nanf("");
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_FALSE((LevelsSettings{0, 255, 0, 1}.valid()));
    // Equal ends leave no range to stretch; the next two lines step just outside 0 to 255.
    EXPECT_FALSE((LevelsSettings{9, 9}.valid()));
    EXPECT_FALSE((LevelsSettings{-1, 9}.valid()));
    EXPECT_FALSE((LevelsSettings{0, 256}.valid()));
    EXPECT_FALSE((ToneSettings{fixed_min, 0}.valid()));
    EXPECT_FALSE(PosterizeSettings{1}.valid());
    EXPECT_FALSE(OverlaySettings{nan}.valid());
    EXPECT_FALSE((DensitySettings{1, 1, AmountSource{6}}.valid()));
    EXPECT_FALSE(ThresholdSettings{.threshold_source = ThresholdSource{5}}.valid());
    EXPECT_FALSE(VideoLegalSettings{VideoStandard{3}}.valid());
    // One above the radius of 100 that other tests use successfully. The 21 steps below are
    // likewise one above a count in use.
    EXPECT_FALSE(BlurSettings{101}.valid());
    EXPECT_FALSE((DirectionalBlurSettings{10, 0, 0}.valid()));
    EXPECT_FALSE((MapDistortionSettings{1, 21}.valid()));
    // The smallest size is larger than the largest.
    EXPECT_FALSE((LensSettings{1, 80, 70}.valid()));
    EXPECT_FALSE(GridSettings{.spacing_x = 0}.valid());
    // Finite, but far outside any picture: a test for NaN alone would let it pass.
    EXPECT_FALSE(GridSettings{.origin_y = 1e30f}.valid());
    EXPECT_FALSE(Lighting{.lighting_exposure = nan}.valid());
    // The eight directions are numbered 0 to 7.
    EXPECT_FALSE(SurfaceLightSettings{.direction = 8}.valid());
    EXPECT_FALSE(WaveParameters{.spacing = 0}.valid());
    EXPECT_FALSE(WaveParameters{.strength = fixed_min}.valid());
}

}  // namespace
}  // namespace velloro

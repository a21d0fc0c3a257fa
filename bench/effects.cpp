// The effects on a 4000 x 3000 picture, the copy for Undo included.
#include "engine/effects/colour_effects.h"
#include "engine/effects/kernel_filters.h"
#include "engine/effects/lighting.h"
#include "engine/effects/map_distortion.h"
#include "engine/effects/resize.h"
#include "engine/effects/surface_lighting.h"
#include "engine/effects/tonal.h"
#include "engine/effects/transforms.h"
#include "engine/effects/video_legal.h"
#include "engine/image/floater.h"
#include "measure.h"

namespace velloro {
namespace {

// Of the work on a fresh copy of the photograph.
double time_on_photograph(const std::function<Result<>(ImageDoc&)>& work) {
    // Shared by the two functions below: prepare fills it before each try and the work then
    // changes it, so no try sees the result of the one before.
    ImageDocPtr doc;
    const auto prepare = [&] {
        // Lets the old picture go before the new one is made, so that the two need not be in
        // memory together.
        doc.reset();
        // The height comes first here, unlike in the constructor of PixelImage.
        doc = new_image_doc(photograph().height(), photograph().width());
        write_pixel_rect(doc->canvas, {}, photograph().pixmap());
    };
    return best_time([&] { benchmark::DoNotOptimize(work(*doc)); }, prepare);
}

double effect_time(const Effect& effect) {
    // The target is looked up inside the work because each try has a new document, and so the
    // lookup counts towards the time.
    return time_on_photograph([&](ImageDoc& doc) { return apply_effect(find_effect_target(doc), effect); });
}

void blur(benchmark::State& state) {
    // The two sides take different measures: ours a radius of 10, libvips a sigma of 5.0, with its
    // mask cut off where the amplitude falls below 0.01. The nullptr ends the list of options.
    report(state, effect_time([](EffectRun& run) { return apply_blur(run, {10}); }), vips_time([](VipsImage** blurred) {
               return vips_gaussblur(vips_photograph(), blurred, 5.0, "min_ampl", 0.01, nullptr);
           }));
}

// The factor applies to both sides of the picture: 0.5 gives 2000 x 1500 and 2 gives 8000 x 6000,
// so the work grows with its square.
void resize(benchmark::State& state, double factor) {
    report(state, time_on_photograph([=](ImageDoc& doc) { return image_resize(doc, factor); }),
           vips_time([=](VipsImage** resized) { return vips_resize(vips_photograph(), resized, factor, nullptr); }));
}

// With the lifting of the whole picture.
void rotate_30(benchmark::State& state) {
    const auto rotate = [](ImageDoc& doc) {
        // Rotation works on a floater, so the picture has to be lifted first. If that fails, its
        // error is returned and nothing is rotated.
        const Result<> lifted = float_selection(doc, get_selection_extent(doc).rectangular, false);
        return lifted ? rotate_floater(doc, 30) : lifted;
    };
    report(state, time_on_photograph(rotate),
           vips_time([](VipsImage** rotated) { return vips_rotate(vips_photograph(), rotated, 30.0, nullptr); }));
}

void resize_50(benchmark::State& state) { resize(state, 0.5); }
void resize_200(benchmark::State& state) { resize(state, 2); }
void negative(benchmark::State& state) { report(state, effect_time(negate_rect)); }

void posterize(benchmark::State& state) {
    report(state, effect_time([](EffectRun& run) { return posterize_rect(run, {}); }));
}

void tone(benchmark::State& state) {
    report(state, effect_time([](EffectRun& run) { return tone_apply_to_image(run, {fixed_half, fixed_half}); }));
}

void levels(benchmark::State& state) {
    report(state, effect_time([](EffectRun& run) { return levels_apply_rows(run, {20, 230, 70}); }));
}

// The slowest of the dialogs' previews, at their initial settings.
void slowest_preview(benchmark::State& state) {
    // The last two effects hold this by reference, so it is declared before them and outlives
    // them. It is not reset between tries.
    float mean = 0;
    const Effect effects[] = {
        [](EffectRun& run) { return posterize_rect(run, {}); },
        [](EffectRun& run) { return vl_apply_rows(run, {}); },
        [](EffectRun& run) { return co_apply_rows(run, {}, black_pixel); },
        [](EffectRun& run) { return dc_apply_rows(run, {}); },
        [](EffectRun& run) { return gs_apply_rows(run, {}); },
        [](EffectRun& run) { return apply_sharpen(run, {}); },
        [](EffectRun& run) { return apply_blur(run, {}); },
        [](EffectRun& run) { return apply_directional_blur(run, {}); },
        [](EffectRun& run) { return apply_high_pass(run, {}); },
        [](EffectRun& run) { return apply_lighting(run, {{Light{}}}); },
        [&](EffectRun& run) { return surface_light_apply(run, {}, mean); },
        [&](EffectRun& run) { return distortion_filter(run, {}, 0, mean); },
    };
    // One pane serves all the effects, each drawing over the last. Only the preview has this size;
    // the document behind it is the full photograph.
    PixelImage pane(370, 230);
    double slowest = 0;
    for (const Effect& effect : effects) {
        const auto preview = [&](ImageDoc& doc) {
            return preview_effect(find_effect_target(doc), pane.bounds(), effect, pane);
        };
        // Each effect first gets its own best of five, and the largest of those is kept: bests of
        // 3, 7 and 5 ms would report 7. Making the fresh document for each try is not counted.
        slowest = std::max(slowest, time_on_photograph(preview));
    }
    report(state, slowest);
}

MEASURED("effects/slowest_preview", slowest_preview);
MEASURED("effects/blur_radius_10", blur);
MEASURED("effects/resize_50", resize_50);
MEASURED("effects/resize_200", resize_200);
MEASURED("effects/rotate_30", rotate_30);
MEASURED("effects/negative", negative);
MEASURED("effects/posterize", posterize);
MEASURED("effects/tone", tone);
MEASURED("effects/levels", levels);

}  // namespace
}  // namespace velloro

/*
 * Replaces pixels by the mean colour around them, or moves their lightness according to its
 * difference from the mean lightness. Each filter turns its settings into a kernel, claims memory
 * for the running sums, and then takes one row of means for each row of the target. KernelMeans
 * counts its rows by itself and the row number is ignored here, so the rows must come once each,
 * from the top down.
 */
#include "engine/effects/kernel_filters.h"

#include <numbers>

#include "engine/effects/kernel_means.h"
#include "engine/effects/setting_range.h"
#include "engine/image/row_blends.h"
#include "engine/image/tile_pool.h"
#include "resources/common.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

// The arithmetic of KernelMeans leans on the upper bound: a circle of radius 100 has some 31,400
// pixels, whose bytes add up to about 8 million at most, below the 2^24 it relies on.
bool valid_radius(float radius) { return within(radius, min_kernel_radius, max_kernel_radius); }

Result<> blur(EffectRun& run, TextId title, const Kernel& kernel) {
    const auto memory = claim_memory(KernelMeans::memory_needed(kernel, run.rect()));
    if (!memory) return Message::out_of_memory;
    KernelMeans means(run.image(), run.rect(), kernel, KernelMeans::Of::colour);
    return run.transform_rows(title, [&](int, std::span<Pixel> row) { means.next_row(row); });
}

// Each pixel takes the lightness filter(its own, the mean around it), weighted by the mask.
template <class Filter>
Result<> filter_lightness(EffectRun& run, TextId title, const Kernel& kernel, Filter filter) {
    const auto memory = claim_memory(KernelMeans::memory_needed(kernel, run.rect()));
    if (!memory) return Message::out_of_memory;
    KernelMeans means(run.image(), run.rect(), kernel, KernelMeans::Of::lightness);
    std::vector<Pixel> mean_row(run.rect().width());

    const auto filter_pixel = [&](Pixel p, Pixel mean) {
        const HslValue hsl = rgb_to_hsl(p);
        const int before = lightness_of(hsl);
        int after = clamp_byte(filter(before, blue_of(mean)));
        if (run.masked()) after = blend_byte(before, after, selection_weight(mask_of(p)));
        // The way through HSL loses a little, so a pixel goes it only when it has to.
        return after == before ? p : hsl_to_rgb(make_hsl(hue_of(hsl), saturation_of(hsl), after));
    };
    const auto filter_row = [&](int, std::span<Pixel> row) {
        means.next_row(mean_row);
        std::ranges::transform(row, mean_row, row.begin(), filter_pixel);
    };
    // filter_pixel has already weighed the change by the mask, which the flag declares.
    return run.transform_rows(title, filter_row, {.weighs_mask = true});
}

}  // namespace

bool BlurSettings::valid() const { return valid_radius(blur_radius); }

// In 16.16 the least ratio is 655/65536, slightly under 0.01, so a setting of 0.01f passes. A
// ratio of zero must not get through, because make_kernel divides by it.
bool DirectionalBlurSettings::valid() const {
    return valid_radius(directional_radius) && within(directional_angle, 0, std::numbers::pi_v<float>) &&
           within<double>(directional_ratio, fixed_to_real(min_ratio), 1);
}

bool HighPassSettings::valid() const { return valid_radius(high_pass_radius); }

bool SharpenSettings::valid() const {
    return valid_radius(sharpen_radius) && within(sharpen_light_gain, 0, 1) && within(sharpen_dark_gain, 0, 1);
}

Result<> apply_blur(EffectRun& run, const BlurSettings& settings) {
    return blur(run, Message::blurring, make_kernel(settings.blur_radius));
}

Result<> apply_directional_blur(EffectRun& run, const DirectionalBlurSettings& settings) {
    return blur(run, Message::blurring_directionally,
                make_kernel(settings.directional_radius, settings.directional_angle, settings.directional_ratio));
}

Result<> apply_high_pass(EffectRun& run, const HighPassSettings& settings) {
    // A flat area becomes 128. Lightness 200 over a mean of 180 gives 148, and 250 over 50 gives
    // 328, which filter_lightness clamps to 255.
    return filter_lightness(run, Message::high_pass_filtering, make_kernel(settings.high_pass_radius),
                            [](int lightness, int mean) { return lightness + 128 - mean; });
}

Result<> apply_sharpen(EffectRun& run, const SharpenSettings& settings) {
    const int light_gain = static_cast<int>(settings.sharpen_light_gain * 256);
    const int dark_gain = static_cast<int>(settings.sharpen_dark_gain * 256);
    return filter_lightness(run, Message::sharpening, make_kernel(settings.sharpen_radius),
                            [=](int lightness, int mean) {
                                const int difference = lightness - mean;
                                // The gains count in 256ths: lightness 100 below a mean of 120,
                                // with a dark gain of 0.5, becomes 100 + (-20 * 128 >> 8) = 90.
                                // The shift rounds down, so at gains of 0.5 a difference of -1
                                // still darkens by 1, while +1 changes nothing.
                                return lightness + (difference * (difference > 0 ? light_gain : dark_gain) >> 8);
                            });
}

}  // namespace velloro

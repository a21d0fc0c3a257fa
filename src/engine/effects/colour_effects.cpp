/*
 * Recolours pixels by an amount from 0 to 255 that the chosen source gives for each of them. Every
 * effect first turns its real-valued settings into integers, then passes transform_by_amount a
 * function of pixel and amount, and EffectRun does the rest. The settings are expected to have
 * passed valid(), as the integer ranges rest on it.
 */
#include "engine/effects/colour_effects.h"

#include "base/density.h"
#include "engine/effects/setting_range.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

constexpr int full_fraction = 65535;

// Rounds to nearest for values from 0 up; the cast alone would cut the fraction off.
int scaled(double value, double scale) { return static_cast<int>(value * scale + 0.5); }

bool known(AmountSource source) { return within(source, AmountSource::uniform, AmountSource::clone_luminance); }

// Each pixel becomes effect(pixel, its amount).
template <class AmountEffect>
Result<> transform_by_amount(EffectRun& run, TextId title, AmountSource source, AmountEffect effect) {
    // Made once for the run and used for its rows from the top down. The effect writes over the
    // row that the amounts were requested for.
    AmountRows amount_rows(source, run.rect());
    return run.transform_rows(title, [&](int y, std::span<Pixel> row) {
        std::ranges::transform(row, amount_rows.read(y, row), row.begin(), effect);
    });
}

}  // namespace

bool OverlaySettings::valid() const {
    return within(overlay_amount, 0, 1) && known(overlay_source) &&
           within(overlay_mode, OverlayMode::dye, OverlayMode::cover);
}

Result<> co_apply_rows(EffectRun& run, const OverlaySettings& settings, Pixel colour) {
    const DensityTables& tables = density_tables();
    // An amount of 1 scales to 65536, one more than a 16-bit fraction holds, hence the cap.
    const int strength = std::min(scaled(settings.overlay_amount, fixed_one), full_fraction);
    const bool dye = settings.overlay_mode == OverlayMode::dye;
    return transform_by_amount(run, Message::overlaying_colour, settings.overlay_source, [&](Pixel p, int amount) {
        // Divides by 255 with rounding, so an amount of 255 gives exactly the full strength.
        // Amount 128 at strength 32768 gives 16448.
        const int fraction = (amount * strength + 127) / 255;
        return dye ? dtab_blend(tables, p, colour, fraction) : blend_rgb(p, colour, fraction);
    });
}

bool DensitySettings::valid() const {
    return within(density_limit_1, 0, max_limit) && within(density_limit_2, 0, max_limit) && known(density_source);
}

Result<> dc_apply_rows(EffectRun& run, const DensitySettings& settings) {
    // The eightfold blend takes a full fraction as 8 times the density, so a limit of 1 becomes
    // 8192 and leaves the density about as it is.
    constexpr double unit = full_fraction / DensitySettings::max_limit;
    const DensityTables& tables = density_tables();
    const int high = scaled(settings.density_limit_1, unit);
    // With equal ends the amount drops out, and a uniform source applies limit 1 everywhere.
    const int low = settings.density_source == AmountSource::uniform ? high : scaled(settings.density_limit_2, unit);
    return transform_by_amount(run, Message::changing_density, settings.density_source, [&](Pixel p, int amount) {
        // Runs from low at amount 0 to high at 255: with limits 1 and 0.5, amount 128 gives 2056 +
        // 4096 = 6152, about 0.75 times the density. Limit 1 may be the smaller, and the ramp then
        // falls.
        return dtab_blend_x8(tables, white_pixel, p, (amount * (high - low) + 127) / 255 + low);
    });
}

bool ThresholdSettings::valid() const {
    return within(threshold_1, 0, max_threshold) && within(threshold_2, 0, max_threshold) &&
           within(threshold_source, ThresholdSource::paper_grain, ThresholdSource::clone_luminance);
}

Result<> gs_apply_rows(EffectRun& run, const ThresholdSettings& settings) {
    // Luminance and amount can add up to 510, which is why thresholds go to 2. The defaults 1.1
    // and 0.8 become 281 and 204, so a luminance of 150 with an amount of 100 gets the middle
    // colour.
    const int upper = scaled(settings.threshold_1, 255), lower = scaled(settings.threshold_2, 255);
    const AmountSource source = as_amount_source(settings.threshold_source);
    return transform_by_amount(run, Message::thresholding, source, [=](Pixel p, int amount) {
        const int level = rounded_luminance(p) + amount;
        // A level equal to a threshold counts as below it.
        if (level > upper) return settings.threshold_colour_1;
        return level > lower ? settings.threshold_colour_2 : settings.threshold_colour_3;
    });
}

}  // namespace velloro

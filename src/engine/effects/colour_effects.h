// The colour effects whose strength follows an amount source: overlay, density and threshold colours.
#pragma once

#include "engine/effects/sources.h"

namespace velloro {

enum class OverlayMode : int { dye, cover };

struct OverlaySettings {
    double overlay_amount = 1;  // 0 to 1
    AmountSource overlay_source = AmountSource::paper_grain;
    OverlayMode overlay_mode = OverlayMode::dye;

    bool valid() const;
};

// Mixes a colour into the pixels.
Result<> co_apply_rows(EffectRun& run, const OverlaySettings& settings, Pixel colour);

struct DensitySettings {
    static constexpr double max_limit = 8;

    double density_limit_1 = 1;    // where the source is 255
    double density_limit_2 = 0.5;  // where it is 0
    AmountSource density_source = AmountSource::uniform;

    bool valid() const;
};

// Multiplies the density of the pixels' dye on white paper.
Result<> dc_apply_rows(EffectRun& run, const DensitySettings& settings);

struct ThresholdSettings {
    static constexpr double max_threshold = 2;

    Pixel threshold_colour_1 = white_pixel;  // above threshold 1
    Pixel threshold_colour_2 = 0x00008000;   // between the two
    Pixel threshold_colour_3 = black_pixel;
    double threshold_1 = 1.1;
    double threshold_2 = 0.8;
    ThresholdSource threshold_source = ThresholdSource::paper_grain;

    bool valid() const;
};

// Gives each pixel one of three colours, by the sum of its luminance and the source.
Result<> gs_apply_rows(EffectRun& run, const ThresholdSettings& settings);

}  // namespace velloro

// The effects that map every colour byte through one table: tone, levels, posterize and negative.
#pragma once

#include "engine/effects/effect.h"
#include "engine/effects/tone_table.h"

namespace velloro {

// Both are logarithms: the limit makes the curve four times as steep, or a quarter.
struct ToneSettings {
    static constexpr Fixed limit = 90832;

    Fixed tone_contrast = 0;
    Fixed tone_brightness = 0;

    bool valid() const;
    bool identity() const { return tone_contrast == 0 && tone_brightness == 0; }
};

ToneTable make_tone_table(const ToneSettings& settings);
Result<> tone_apply_to_image(EffectRun& run, const ToneSettings& settings);

struct LevelsSettings {
    int levels_black = 0;
    int levels_white = 255;
    int levels_midtone_position = 0;  // of the slider's knob, 0 to the track length
    int levels_track_length = 178;

    bool valid() const;
};

using Histogram = std::array<uint32_t, 256>;  // the number of pixels of each luminance

Histogram levels_histogram(const EffectTarget& target, Progress& progress);

// Moves the black and white points to where they cut off one pixel in a hundred each.
void choose_levels(const Histogram& counts, LevelsSettings& settings);

ToneTable levels_table_build(const LevelsSettings& settings);
Result<> levels_apply_rows(EffectRun& run, const LevelsSettings& settings);

struct PosterizeSettings {
    int posterize_levels = 8;

    bool valid() const;
};

ToneTable make_posterize_table(int levels);
Result<> posterize_rect(EffectRun& run, const PosterizeSettings& settings);

Result<> negate_rect(EffectRun& run);

}  // namespace velloro

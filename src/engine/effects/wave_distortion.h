// Drags a comb through the picture along wavy lines, as in marbling.
#pragma once

#include "engine/effects/effect.h"

namespace velloro {

enum class WaveQuality : int { nearest = 1, bilinear, supersampled, supersampled_bilinear };

struct WaveParameters {
    static constexpr Fixed min_spacing = fixed_one / 256;
    static constexpr Fixed min_strength = 20;
    static constexpr Fixed max_multiple = to_fixed(10);  // of the strength and of the amplitude

    Fixed spacing = 10923;             // of the teeth, as a fraction of the area's size across the bands
    Fixed offset = 0;                  // as a fraction of the spacing
    bool horizontal = true;            // the bands run, and the comb drags, along x
    Fixed strength = fixed_half;       // as a fraction of the spacing; negative drags backward
    Fixed amplitude = fixed_half;      // as a fraction of the spacing
    Fixed wavelength = fixed_one / 4;  // as a fraction of the area's size along the bands; 0 for no wave
    Fixed phase = 0;                   // as a fraction of the wavelength
    WaveQuality quality = WaveQuality::nearest;

    bool valid() const;
};

Result<> render_rake_effect(EffectRun& run, const WaveParameters& parameters);

// The paths of the teeth that can be seen in a small picture of the area, as lines through a point for each pixel.
std::vector<std::vector<Point>> rake_sample_paths(const WaveParameters& parameters, const Rect& sample);

}  // namespace velloro

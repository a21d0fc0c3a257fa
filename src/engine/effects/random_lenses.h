// Scatters lenses over the picture. Each shows a picture or a colour, and pushes what lies around it outwards.
#pragma once

#include "engine/effects/effect.h"

namespace velloro {

struct LensSettings {
    static constexpr double smallest = 0.1;
    static constexpr double largest = 1000;
    static constexpr int max_count = 30000;  // of lenses, and of samples across a pixel

    int lens_count = 40;
    float lens_min_size = 50;  // diameters, in pixels
    float lens_max_size = 70;
    int lens_supersampling = 4;

    bool valid() const;
};

// The lenses show the picture, or the colour when there is none.
Result<> apply_lens_effect(EffectRun& run, const LensSettings& settings, const ImageDoc* picture, Pixel colour);

}  // namespace velloro

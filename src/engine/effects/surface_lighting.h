// Embosses the picture: a height source gives it a relief, which a slanting light shades.
#pragma once

#include "engine/effects/sources.h"

namespace velloro {

struct SurfaceLightSettings {
    static constexpr int direction_count = 8;

    int amount = 100;  // percent
    int direction = 1;
    HeightSource height_source = HeightSource::paper_grain;
    bool highlight = true;

    bool valid() const;
};

// For the cache see mean_relief.
Result<> surface_light_apply(EffectRun& run, const SurfaceLightSettings& settings, float& mean_cache);

}  // namespace velloro

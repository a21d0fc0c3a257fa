// Moves each pixel along the slope of a height map, as if the picture were seen through rippled glass.
#pragma once

#include "engine/effects/sources.h"

namespace velloro {

struct MapDistortionSettings {
    static constexpr int min_log_amount = -1;  // the slider shows the amount's logarithm to base 2
    static constexpr int max_log_amount = 4;
    static constexpr int angle_mode = 20;  // as the steps: move by the height itself, in one direction

    float map_distortion_amount = 1;
    int map_distortion_steps = 1;  // the samples that are averaged along the offset
    HeightSource map_distortion_source = HeightSource::paper_grain;

    bool valid() const;
};

// The direction, in radians, serves the angle mode. For the cache see mean_relief.
Result<> distortion_filter(EffectRun& run, const MapDistortionSettings& settings, Fixed direction, float& mean_cache);

}  // namespace velloro

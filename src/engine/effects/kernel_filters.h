// The filters that compare a pixel with the mean of an ellipse around it: the blurs, high pass and sharpen.
#pragma once

#include "engine/effects/effect.h"

namespace velloro {

inline constexpr float min_kernel_radius = 1;
inline constexpr float max_kernel_radius = 100;

struct BlurSettings {
    float blur_radius = 3;

    bool valid() const;
};

struct DirectionalBlurSettings {
    static constexpr Fixed min_ratio = FixRatio(1, 100);

    float directional_radius = 10;
    float directional_angle = 0;     // radians, 0 to pi
    float directional_ratio = 0.1f;  // of the ellipse's width to its length

    bool valid() const;
};

struct HighPassSettings {
    float high_pass_radius = 3;

    bool valid() const;
};

struct SharpenSettings {
    float sharpen_radius = 3;
    float sharpen_light_gain = 1;  // 0 to 1, for pixels lighter than their surroundings
    float sharpen_dark_gain = 1;

    bool valid() const;
};

Result<> apply_blur(EffectRun& run, const BlurSettings& settings);
Result<> apply_directional_blur(EffectRun& run, const DirectionalBlurSettings& settings);
Result<> apply_high_pass(EffectRun& run, const HighPassSettings& settings);
Result<> apply_sharpen(EffectRun& run, const SharpenSettings& settings);

}  // namespace velloro

// Coloured spotlights on the picture. A pixel is multiplied by the sum of the ambient light and of theirs.
#pragma once

#include <array>
#include <numbers>

#include "engine/effects/effect.h"

namespace velloro {

struct Light {
    float x = 0.5f;  // the aim point, in fractions of the area's width and height
    float y = 0.5f;
    float distance = 2;     // from the aim point, in widths of the area
    float direction_x = 0;  // a unit vector from the aim point toward the light; z points out of the picture
    float direction_y = 0;
    float direction_z = 1;
    float spread = std::numbers::pi_v<float> / 2;  // half the angle of the cone
    float brightness = 1;
    Pixel colour = white_pixel;

    // The horizontal part of the direction, as a unit vector; to the right for a light straight overhead.
    std::array<float, 2> bearing() const;
    float elevation() const;
    void aim_from(std::array<float, 2> bearing, float elevation);
};

using LightColour = std::array<float, 3>;  // factors for red, green and blue

struct Lighting {
    std::vector<Light> light_list;
    LightColour lighting_ambient{0.3f, 0.3f, 0.3f};
    float lighting_exposure = 1;

    // A light that makes no sense does not count against this: it only gives no light.
    bool valid() const;
};

// Puts the light first, with its direction scaled to a unit vector.
void add_light(Lighting& lighting, Light light);

Result<> apply_lighting(EffectRun& run, const Lighting& lighting);

// Lights a small picture as if it were the whole target.
PixelImage light_preview_buffer(const Lighting& lighting, const PixelImage& source, bool masked);

}  // namespace velloro

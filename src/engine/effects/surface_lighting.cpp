/*
 * Shades each pixel by the slope of a height source under one slanting light, in two passes over
 * the rectangle. The first gets the mean gradient, or takes it from the cache, and
 * SurfaceLightShading turns that and the settings into constants. The second feeds each row to
 * HeightRows and then shades it in place.
 */
#include "engine/effects/surface_lighting.h"

#include <array>
#include <cmath>

#include "base/vectorise.h"
#include "engine/effects/setting_range.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

// As x and y, with y pointing up: the light starts at the top and goes round clockwise.
constexpr std::array<std::array<float, 2>, SurfaceLightSettings::direction_count> light_directions{
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

constexpr float mean_slope = 0.25f;          // of the relief at full amount
// The light's horizontal part is itself 0.7071 long, so the highlight's is 0.5. With half_z
// squared at 0.75 that makes a vector of length 1.
constexpr float half_of_light = 0.7071067f;  // the highlight vector's horizontal part, against the light's

constexpr float to_the_32nd(float x) {
    // Five squarings give the power 2^5 = 32.
    for (int i = 0; i < 5; ++i) x *= x;
    return x;
}

// The light stands 45 degrees high. The weights make the two terms add up to 1 on a flat surface.
struct SurfaceLightShading {
    SurfaceLightShading(const SurfaceLightSettings& settings, float mean_gradient) : highlight(settings.highlight) {
        const auto [x, y] = light_directions[settings.direction];
        const float length = std::sqrt(x * x + y * y);
        light_x = x / length * light_z;
        light_y = y / length * light_z;
        // With a mean gradient of 10 and an amount of 50, the scale is 0.25 / 10 * 0.5 = 0.0125. A
        // mean of 0 leaves it at 0, which avoids the division and shades the surface as flat.
        if (mean_gradient != 0) scale = mean_slope / mean_gradient * (static_cast<float>(settings.amount) / 100);
        // About 1.414 when matt, and 1.394 with the highlight, whose term on a flat surface is
        // 0.75^16, about 0.01.
        weight = 1 / (light_z + (highlight ? to_the_32nd(half_z) : 0));
    }

    bool highlight;
    float scale = 0;
    float light_x;
    float light_y;
    float light_z = std::sqrt(0.5f);
    float half_z = std::sqrt(0.75f);
    float weight;
};

VELLORO_VECTORISED void surface_light_shade_row(const SurfaceLightShading shading, const HeightRows& heights,
                                                std::span<Pixel> row) {
    for (size_t x = 0; x + 1 < row.size(); ++x) {
        const float slope_x = static_cast<float>(heights.fall_to_right(x)) * shading.scale;
        const float slope_y = static_cast<float>(heights.fall_from_above(x)) * shading.scale;
        // The length of the surface normal (slope_x, slope_y, 1), by which both terms are divided.
        const float length = std::sqrt(slope_x * slope_x + slope_y * slope_y + 1);
        // slope_y is positive where the surface falls towards the bottom, away from a light above,
        // hence the minus.
        const float tilt = shading.light_x * slope_x - shading.light_y * slope_y;
        const float facing = std::max(shading.light_z + tilt, 0.0f);
        const float glancing = std::max(shading.half_z + tilt * half_of_light, 0.0f);

        // Rounding leaves the weight a hair short, which would darken a matt, flat surface by a level.
        const bool flat_and_matt = !shading.highlight && slope_x == 0 && slope_y == 0;
        const float diffuse = flat_and_matt ? 1 : shading.weight * facing / length;
        const float specular = shading.highlight ? shading.weight * 255 * to_the_32nd(glancing / length) + 0.5f : 0;
        const auto shade = [&](int channel) {
            // Highlights can exceed a byte, so the sum is capped before the cast.
            return static_cast<int>(std::min(static_cast<float>(channel) * diffuse + specular, 255.0f));
        };
        row[x] = make_pixel(shade(red_of(row[x])), shade(green_of(row[x])), shade(blue_of(row[x])));
    }
}

}  // namespace

bool SurfaceLightSettings::valid() const {
    return within(amount, 0, 100) && within(direction, 0, direction_count - 1) &&
           within(height_source, HeightSource::paper_grain, HeightSource::clone_luminance);
}

Result<> surface_light_apply(EffectRun& run, const SurfaceLightSettings& settings, float& mean_cache) {
    const float mean =
        mean_relief(run, settings.height_source, Relief::gradient, Message::measuring_surface, mean_cache);
    const SurfaceLightShading shading(settings, mean);
    HeightRows heights(settings.height_source, run.rect());
    return run.transform_rows(Message::lighting_surface, [&](int y, std::span<Pixel> row) {
        // Read before shading, because the row's own colours may be the height source. The rows
        // have to arrive from the top down.
        heights.read(y, row);
        surface_light_shade_row(shading, heights, row);
    });
}

}  // namespace velloro

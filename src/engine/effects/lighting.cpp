/*
 * Multiplies each pixel by a sum of light gathered per channel. place_light converts the lights
 * from fractions of the area to pixels once, when a LightModel is built, and leaves out those it
 * cannot calculate. light_row then starts each row's sums from the ambient light, lets every
 * placed light add its share, and applies exposure and rounding at the end. The sums and offsets
 * are scratch arrays reused from row to row, so one model must not light two rows at the same
 * time.
 */
#include "engine/effects/lighting.h"

#include <cmath>

#include "base/vectorise.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

bool all_finite(std::initializer_list<float> values) {
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

// A light over a particular area, in pixels.
struct PlacedLight {
    float source_x, source_y, source_z;
    float direction_x, direction_y, direction_z;
    float cone_cosine;
    float normaliser;  // makes the contribution 1 at the aim point
    LightColour factors;
};

// Nothing for a light that lies in the picture's plane, has no cone, or is otherwise beyond calculation.
std::optional<PlacedLight> place_light(const Light& light, const Rect& area) {
    const auto width = static_cast<float>(area.width()), height = static_cast<float>(area.height());
    const float distance = light.distance * width;
    const auto factor = [&](int channel) { return static_cast<float>(channel) * light.brightness / 255; };
    PlacedLight placed{
        .source_x = static_cast<float>(area.left) + light.x * width + light.direction_x * distance,
        .source_y = static_cast<float>(area.top) + light.y * height + light.direction_y * distance,
        .source_z = light.direction_z * distance,
        .direction_x = light.direction_x,
        .direction_y = light.direction_y,
        .direction_z = light.direction_z,
        .cone_cosine = std::cos(light.spread),
        .factors = {factor(red_of(light.colour)), factor(green_of(light.colour)), factor(blue_of(light.colour))},
    };
    // This is the inverse of the falloff at the aim point, where the ray runs along the axis. For
    // an overhead light 200 pixels away with a spread of a right angle it is 40000 / 1 / 1; at the
    // aim point 1 * 1 * 40000 / 40000 gives 1, and 100 pixels to the side 0.894 * 0.894 * 40000 /
    // 50000 gives 0.64.
    placed.normaliser = distance * distance / (placed.source_z / distance) / (1 - placed.cone_cosine);
    // A source_z of zero or a spread of zero divides by zero, and a distance of zero gives 0 / 0,
    // so each ends here. factor(255) stands for all three channels, being the largest they can
    // have.
    if (!all_finite({placed.source_x, placed.source_y, placed.source_z, placed.normaliser, factor(255)})) return {};
    return placed;
}

// Lights the rows of an area.
class LightModel {
public:
    // The lighting is kept by reference and must outlive the model, while its lights are copied.
    // The offsets are sized to the area, so the rows passed to light_row must be just as wide.
    LightModel(const Lighting& lighting, const Rect& area)
        : lighting_(lighting), left_(area.left), offset_x_(area.width()), along_axis_(area.width()) {
        for (const Light& light : lighting.light_list) {
            if (const auto placed = place_light(light, area)) lights_.push_back(*placed);
        }
    }

    // The row number counts in the same coordinates as the area, because add_contribution
    // subtracts it from the light's source_y.
    VELLORO_VECTORISED void light_row(int y, std::span<Pixel> row) {
        for (int channel = 0; channel < 3; ++channel)
            sums_[channel].assign(row.size(), lighting_.lighting_ambient[channel]);
        for (const PlacedLight& light : lights_) add_contribution(light, y);

        const float exposure = lighting_.lighting_exposure;
        const auto lit = [&](int channel, float sum) {
            // With ambient 0.3, a contribution of 1 and exposure 1, a channel of 100 becomes 130.
            // The test `value > 0` also fails for NaN, which therefore turns to 0 before the
            // conversion to int.
            const float value = static_cast<float>(channel) * sum * exposure;
            return static_cast<int>(std::min(value > 0 ? value : 0, 255.0f) + 0.5f);
        };
        const float *red = sums_[0].data(), *green = sums_[1].data(), *blue = sums_[2].data();
        for (size_t x = 0; x < row.size(); ++x) {
            const Pixel p = row[x];
            row[x] = make_pixel(lit(red_of(p), red[x]), lit(green_of(p), green[x]), lit(blue_of(p), blue[x]));
        }
    }

private:
    // It falls with the square of the distance, with the slant of the ray, and from the cone's axis to its edge.
    void add_contribution(const PlacedLight light, int y) {
        const float offset_y = light.source_y - static_cast<float>(y);
        float offset_x = light.source_x - static_cast<float>(left_);
        // The dot product of the light's direction with the vector from the pixel to the light.
        // One pixel to the right shortens that vector by 1 in x, so the product drops by
        // direction_x.
        float along_axis =
            offset_x * light.direction_x + offset_y * light.direction_y + light.source_z * light.direction_z;
        // These values depend on the pixel before, so they are stored first; the loop below can
        // then handle its pixels independently of one another.
        for (size_t x = 0; x < offset_x_.size(); ++x, offset_x -= 1, along_axis -= light.direction_x) {
            offset_x_[x] = offset_x;
            along_axis_[x] = along_axis;
        }

        const float rest_squared = offset_y * offset_y + light.source_z * light.source_z;
        float *red = sums_[0].data(), *green = sums_[1].data(), *blue = sums_[2].data();
        for (size_t x = 0; x < offset_x_.size(); ++x) {
            const float distance_squared = offset_x_[x] * offset_x_[x] + rest_squared;
            const float inverse = 1 / std::sqrt(distance_squared);
            // The cosine of the angle off the axis, less that of the cone's edge: it is largest on
            // the axis, and a pixel outside the cone gets nothing.
            const float in_cone = std::max(along_axis_[x] * inverse - light.cone_cosine, 0.0f);
            const float falloff = in_cone * (light.source_z * inverse) * light.normaliser / distance_squared;
            // At a distance of zero the falloff would come out as NaN, so full light is taken
            // instead.
            const float contribution = distance_squared == 0 ? 1 : falloff;
            red[x] += contribution * light.factors[0];
            green[x] += contribution * light.factors[1];
            blue[x] += contribution * light.factors[2];
        }
    }

    const Lighting& lighting_;
    int left_;
    std::vector<PlacedLight> lights_;
    std::vector<float> offset_x_;
    std::vector<float> along_axis_;
    std::array<std::vector<float>, 3> sums_;
};

}  // namespace

std::array<float, 2> Light::bearing() const {
    const float length = std::hypot(direction_x, direction_y);
    // This turns away not only zero but also subnormal, infinite and NaN lengths, which would not
    // divide into a unit vector.
    if (!std::isnormal(length)) return {1, 0};
    return {direction_x / length, direction_y / length};
}

// Rounding can leave direction_z slightly beyond 1, where asin would return NaN.
float Light::elevation() const { return std::asin(std::clamp(direction_z, -1.0f, 1.0f)); }

// The bearing must be a unit vector for the direction to become one. Bearing (0, 1) with an
// elevation of 30 degrees gives (0, 0.866, 0.5).
void Light::aim_from(std::array<float, 2> bearing, float elevation) {
    const float horizontal = std::abs(std::cos(elevation));  // rounding may take a right angle a hair too far
    direction_x = bearing[0] * horizontal;
    direction_y = bearing[1] * horizontal;
    direction_z = std::sin(elevation);
}

bool Lighting::valid() const {
    return all_finite({lighting_ambient[0], lighting_ambient[1], lighting_ambient[2], lighting_exposure});
}

void add_light(Lighting& lighting, Light light) {
    // A direction of (3, 0, 4) becomes (0.6, 0, 0.8). One of length zero stays as it is, and
    // place_light later drops that light.
    if (const float length = std::hypot(light.direction_x, light.direction_y, light.direction_z); length != 0) {
        light.direction_x /= length;
        light.direction_y /= length;
        light.direction_z /= length;
    }
    // The insertion moves the other lights up by one index and invalidates references into the
    // list.
    lighting.light_list.insert(lighting.light_list.begin(), light);
}

Result<> apply_lighting(EffectRun& run, const Lighting& lighting) {
    LightModel model(lighting, run.rect());
    return run.transform_rows(Message::lighting, [&](int y, std::span<Pixel> row) { model.light_row(y, row); },
                              {.stoppable = true});
}

// Lights are stored in fractions of the area, so they fall on the small picture in the same
// proportions as on the target. The source is left unchanged, since the mask blend needs its
// pixels beside the lit ones.
PixelImage light_preview_buffer(const Lighting& lighting, const PixelImage& source, bool masked) {
    LightModel model(lighting, source.bounds());
    PixelImage lit = source;
    for (int y = 0; y < lit.height(); ++y) {
        model.light_row(y, lit.row(y));
        if (masked) blend_change_by_mask(source.row(y), lit.row(y));
    }
    return lit;
}

}  // namespace velloro

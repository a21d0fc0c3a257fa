/*
 * Reads the lighting presets of the sources and saves each through the engine's own
 * save_lighting_preset. read_light converts one light, with angles in degrees, to the engine's
 * radians and floats; reals_of reads lists of a fixed length.
 */
#include "pack/lighting_presets.h"

#include <cmath>

#include "engine/libraries/lighting_presets.h"
#include "sources/source.h"

namespace velloro {
namespace {

constexpr int first_id = 1;  // below all that UniqueID gives, so the user's own presets come after these

template <size_t count>
std::array<float, count> reals_of(const toml::node& node) {
    const toml::array& numbers = array_of(node);
    // The length is tested before the copy, because transform writes as many reals as the source
    // has and would run past the array.
    if (numbers.size() != count) throw SourceError(node, "expected " + std::to_string(count) + " numbers");
    std::array<float, count> reals;
    std::ranges::transform(numbers, reals.begin(), value_of<double>);
    return reals;
}

Light read_light(const toml::table& source) {
    allow_only(source, {"at", "distance", "bearing", "elevation", "spread", "brightness", "colour"});
    const auto real = [&](std::string_view key) { return static_cast<float>(required<double>(source, key)); };
    // 180 degrees become pi; bearing, elevation and spread all go through here.
    const auto radians = [&](std::string_view key) { return real(key) * std::numbers::pi_v<float> / 180; };
    const auto [x, y] = reals_of<2>(required(source, "at"));
    Light light{.x = x,
                .y = y,
                .distance = real("distance"),
                .spread = radians("spread"),
                .brightness = real("brightness"),
                .colour = static_cast<Pixel>(required<int>(source, "colour"))};
    // The bearing is passed as a unit vector: 0 degrees is (1, 0) and 90 is (0, 1). Aiming is a
    // separate step because it works on a light that already has its position and distance.
    light.aim_from({std::cos(radians("bearing")), std::sin(radians("bearing"))}, radians("elevation"));
    return light;
}

}  // namespace

void pack_lighting_presets(const Path& sources, ResourceMap& file) {
    const toml::table presets = read_source(sources / "libraries/lighting.toml");
    int id = first_id;
    for (const auto& [name, node] : entries_in_order(presets)) {
        const toml::table& preset = table_of(*node);
        allow_only(preset, {"ambient", "lights"});
        Lighting lighting{.lighting_ambient = reals_of<3>(required(preset, "ambient"))};
        for (const toml::node& light : array_of(required(preset, "lights")))
            add_light(lighting, read_light(table_of(light)));
        save_lighting_preset(file, name, lighting, id++);
    }
}

}  // namespace velloro

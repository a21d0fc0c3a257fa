// Mixing colours as dyes mix: by adding their optical densities.
#pragma once

#include <array>

#include "base/pixel.h"
#include "base/resource_ids.h"

namespace velloro {

inline constexpr OSType density_table_type = os_type("DTAB");
inline constexpr int density_offsets_id = 1;
inline constexpr int density_values_id = 2;

struct DensityTables {
    static constexpr int value_count = 10240;

    std::array<int16_t, 256> dtab_offsets{};         // the density of a channel value
    std::array<uint8_t, value_count> dtab_values{};  // the channel value of a density

    int value_of(int density) const { return dtab_values[std::clamp(density, 0, value_count - 1)]; }
};

// Reads the tables from the interface resources; false when they are missing.
bool load_blend_tables();
const DensityTables& density_tables();

// Adds the density of b, times amount / 2^shift, to a. The result's mask byte is 0.
template <int shift>
Pixel add_density(const DensityTables& tables, Pixel a, Pixel b, int amount) {
    const auto mix = [&](int under, int over) {
        return tables.value_of(tables.dtab_offsets[under] + ((tables.dtab_offsets[over] * amount) >> shift));
    };
    return make_pixel(mix(red_of(a), red_of(b)), mix(green_of(a), green_of(b)), mix(blue_of(a), blue_of(b)));
}

// The amount is 0 to 65535.
inline Pixel dtab_blend(const DensityTables& tables, Pixel a, Pixel b, int amount) {
    return add_density<16>(tables, a, b, amount);
}
inline Pixel dtab_blend_x8(const DensityTables& tables, Pixel a, Pixel b, int amount) {
    return add_density<13>(tables, a, b, amount);
}

}  // namespace velloro

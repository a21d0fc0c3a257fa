#include "pack/density_tables.h"

#include <cmath>

#include "base/density.h"

namespace velloro {
namespace {

// White has density 0 and black 1280. The offset of 32 keeps black finite.
int density_of(int channel) {
    return static_cast<int>(std::floor(1280 * std::log(287.0 / (channel + 32)) / std::log(287.0 / 32) + 0.5));
}

}  // namespace

void pack_density_tables(const Path&, ResourceMap& file) {
    ByteWriter offsets(memory_order);
    for (int channel = 0; channel < 256; ++channel) offsets.u16(density_of(channel));
    file.put({.type = density_table_type, .id = density_offsets_id, .data = offsets.take()});

    // Densities fall as the channel rises, so the nearest channel only moves down. Ties go to the darker one.
    Bytes values;
    int channel = 255;
    for (int density = 0; density < DensityTables::value_count; ++density) {
        const auto distance = [&](int c) { return std::abs(density_of(c) - density); };
        while (channel > 0 && distance(channel - 1) <= distance(channel)) --channel;
        values.push_back(static_cast<uint8_t>(channel));
    }
    file.put({.type = density_table_type, .id = density_values_id, .data = values});
}

}  // namespace velloro

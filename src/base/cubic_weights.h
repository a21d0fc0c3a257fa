// Cubic interpolation in whole numbers, for resampling pictures and papers.
#pragma once

#include <array>
#include <cstdint>

namespace velloro {

// For the samples at offsets -1, 0, +1 and +2. Together they make about 8192.
using CubicWeights = std::array<int16_t, 4>;

// The Lagrange basis for 256 phases between two samples.
constexpr std::array<CubicWeights, 256> build_cubic_weight_table() {
    constexpr double sixth = 1.0 / 6;
    const auto weight = [](double value) { return static_cast<int16_t>(value * 8192); };
    std::array<CubicWeights, 256> table{};
    for (int phase = 0; phase < 256; ++phase) {
        const double t = phase / 256.0;
        table[phase] = {weight(-t * (t - 1) * (t - 2) / 6), weight((t + 1) * (t - 1) * (t - 2) / 2),
                        weight(-(t + 1) * t * (t - 2) / 2), weight(sixth * (t + 1) * t * (t - 1))};
    }
    return table;
}

inline constexpr std::array<CubicWeights, 256> cubic_weight_table = build_cubic_weight_table();

// The weights for a 16.16 position, whose whole part names the sample at offset 0.
constexpr const CubicWeights& cubic_weights_at(int64_t position) { return cubic_weight_table[(position >> 8) & 255]; }

}  // namespace velloro

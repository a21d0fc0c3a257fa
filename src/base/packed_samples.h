// Rows whose samples are narrower than a byte, the leftmost in the top bits.
#pragma once

#include <array>

#include "base/bytes.h"
#include "base/pixel.h"

namespace velloro {

constexpr size_t packed_size(size_t samples, int bits) { return (samples * bits + 7) / 8; }

// Sample number `index` of a row of samples of 1 to 8 bits.
inline int packed_sample(ByteSpan row, size_t index, int bits) {
    const size_t first_bit = index * bits;
    const int end = static_cast<int>(first_bit % 8) + bits;
    const int pair = row[first_bit / 8] << 8 | (end > 8 ? row[first_bit / 8 + 1] : 0);
    return pair >> (16 - end) & ((1 << bits) - 1);
}

using ColourTable = std::array<Pixel, 256>;

// Looks up every `step`th sample of the row.
inline void look_up_samples(ByteSpan row, int bits, const ColourTable& colours, std::span<Pixel> out, size_t step = 1) {
    if (bits == 8) {
        for (size_t x = 0; x < out.size(); ++x) out[x] = colours[row[x * step]];
    } else {
        for (size_t x = 0; x < out.size(); ++x) out[x] = colours[packed_sample(row, x * step, bits)];
    }
}

}  // namespace velloro

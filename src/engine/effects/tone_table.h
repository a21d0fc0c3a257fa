// The table through which the tonal effects map colours. While their dialogs are up, the screen shows its result.
#pragma once

#include <array>
#include <span>

#include "base/pixel.h"

namespace velloro {

// Entry i is the new value of a colour byte i, for red, green and blue alike.
using ToneTable = std::array<uint8_t, 256>;

constexpr ToneTable identity_tone_table() {
    ToneTable table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
    return table;
}

struct TonePreview {
    ToneTable tone_table = identity_tone_table();
    bool tone_table_identity = true;  // the renderer skips the mapping
};

TonePreview& tone_preview();
void reset_tone_table();

// Keeps the mask byte.
constexpr Pixel map_through_tone_table(const ToneTable& table, Pixel p) {
    return make_pixel(table[red_of(p)], table[green_of(p)], table[blue_of(p)], mask_of(p));
}

// The destination keeps its own mask bytes. It may be the source.
void map_row_through_tone_table(const ToneTable& table, std::span<const Pixel> source, std::span<Pixel> destination);

}  // namespace velloro

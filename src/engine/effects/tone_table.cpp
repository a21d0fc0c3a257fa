/*
 * Holds the one TonePreview that every caller shares, and maps rows pixel by pixel; the
 * destination must be at least as long as the source.
 */
#include "engine/effects/tone_table.h"

namespace velloro {

TonePreview& tone_preview() {
    static TonePreview preview;
    return preview;
}

void reset_tone_table() { tone_preview() = {}; }

void map_row_through_tone_table(const ToneTable& table, std::span<const Pixel> source, std::span<Pixel> destination) {
    for (size_t x = 0; x < source.size(); ++x) {
        destination[x] = keep_mask(map_through_tone_table(table, source[x]), destination[x]);
    }
}

}  // namespace velloro

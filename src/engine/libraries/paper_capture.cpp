/*
 * Cuts a grain tile in greys out of a picture so that its opposite edges join. Rows are read one
 * at a time and faded across their width, then the surplus rows at the bottom are faded into the
 * top ones. Both directions share one table of weights, and the size is checked before any memory
 * is claimed.
 */
#include "engine/libraries/paper_capture.h"

#include "base/luminance.h"
#include "engine/image/tile_pool.h"
#include "engine/libraries/paper_record.h"

namespace velloro {
namespace {

// The square of the cosine over a quarter turn: from 1.0 down towards 0.
std::vector<Fixed> fading_weights(int band) {
    constexpr int64_t right_angle = 0x19220;
    std::vector<Fixed> weights;
    for (int i = 0; i < band; ++i) {
        // The shift takes the 2.30 cosine to 16.16. A band of 4 gives about 1.0, 0.85, 0.5 and
        // 0.15.
        const Fixed cosine = FracCos(static_cast<Fixed>(i * right_angle / band)) >> 14;
        weights.push_back(FixMul(cosine, cosine));
    }
    return weights;
}

void move_towards(uint8_t& value, int other, Fixed weight) {
    value = static_cast<uint8_t>(value + fixed_round((other - value) * weight));
}

}  // namespace

std::optional<GrainTile> make_grain_from_area(const ImageDoc& doc, const Rect& rect, int band) {
    band = std::clamp(band, 0, std::min(rect.width(), rect.height()) / 2);
    GrainTile tile{rect.width() - band, rect.height() - band};
    const size_t width = tile.width, size = width * tile.height;
    if (!paper_fits_library(tile.width, tile.height)) return std::nullopt;
    const std::optional<MemoryClaim> claim = claim_memory(width * rect.height());
    if (!claim) return std::nullopt;

    const std::vector<Fixed> weights = fading_weights(band);
    std::vector<Pixel> row(rect.width());
    tile.values.resize(width * rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        read_pixel_row(doc.canvas, rect.top + y, rect.left, row);
        uint8_t* greys = &tile.values[y * width];
        std::ranges::transform(std::span(row).first(width), greys, rounded_luminance);
        // Column 0 becomes wholly the first column cut off, which in the picture follows the
        // tile's last column.
        for (int x = 0; x < band; ++x) move_towards(greys[x], rounded_luminance(row[width + x]), weights[x]);
    }
    // The surplus rows have had their columns faded by now, so the corners blend both ways.
    for (size_t i = 0; i < band * width; ++i) move_towards(tile.values[i], tile.values[size + i], weights[i / width]);
    tile.values.resize(size);
    return tile;
}

}  // namespace velloro

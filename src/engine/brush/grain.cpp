/*
 * Lays a paper's tile out so that painting can read runs across its right edge without wrapping,
 * and keeps the one loaded paper that brushes and read_grain_row share.
 */
#include "engine/brush/grain.h"

#include <algorithm>

#include "engine/image/tile_pool.h"

namespace velloro {

Grain::Grain() : values_(row_length(), 128) {}

std::optional<Grain> Grain::make(const GrainTile& tile) {
    Grain grain;
    grain.width_ = tile.width;
    grain.height_ = tile.height;
    const size_t size = grain.row_length() * tile.height;
    std::optional<MemoryClaim> claim = claim_memory(static_cast<int64_t>(size));
    if (!claim) return std::nullopt;

    grain.claim_ = std::move(*claim);
    grain.values_.resize(size);
    auto out = grain.values_.begin();
    // A tile 100 wide gets rows of 260 bytes: two whole copies and the first 60 bytes of a third.
    // With a width of 0 the inner loop would never end.
    for (int y = 0; y < tile.height; ++y) {
        const ByteSpan row = tile.row(y);
        for (size_t done = 0; done < grain.row_length(); done += row.size()) {
            out = std::copy_n(row.begin(), std::min(row.size(), grain.row_length() - done), out);
        }
    }
    return grain;
}

void Grain::invert() {
    const auto range = std::ranges::minmax(values_);
    // With values from 40 to 200, 50 becomes 190. The repeated columns change alike, so runs still
    // match the tile.
    for (uint8_t& value : values_) value = static_cast<uint8_t>(range.min + range.max - value);
}

Grain& grain_buffer() {
    static Grain loaded;
    return loaded;
}

void read_grain_row(int row, int column, std::span<uint8_t> values) {
    const Grain& grain = grain_buffer();
    for (size_t done = 0; done < values.size(); done += Grain::run_length) {
        const size_t count = std::min<size_t>(Grain::run_length, values.size() - done);
        std::copy_n(grain.run(row, column + static_cast<int>(done)), count, &values[done]);
    }
}

}  // namespace velloro

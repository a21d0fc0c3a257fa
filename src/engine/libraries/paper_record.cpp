/*
 * Translates between stored papers and grain tiles, and scales tiles. Old colour records are
 * turned to grey on reading, so the rest of the code handles one byte per pixel, and writing knows
 * the present layout only. Scaling runs in two passes, first along the rows and then down the
 * columns, and wraps round at the edges in both so that the tile still repeats.
 */
#include "engine/libraries/paper_record.h"

#include "base/cubic_weights.h"
#include "base/picture.h"
#include "engine/image/tile_pool.h"
#include "engine/image/tiled_store.h"
#include "engine/libraries/library_icon.h"

namespace velloro {
namespace {

constexpr int record_version = 2;
constexpr size_t header_size = 22;
constexpr size_t data_offset_place = 18;
constexpr int old_pixel_size = 4;

int scaled_side(int side, Fixed scale) {
    // Rounds to the nearest pixel, halves upwards: 5 pixels at scale 0.5 make 2.5, so 3. A side
    // never shrinks to nothing.
    return static_cast<int>(std::clamp<int64_t>((int64_t{scale} * side + fixed_half) >> 16, 1, max_image_side));
}

// Of the four values around a 16.16 position; value_at gets indexes from -1 on.
template <class ValueAt>
int interpolate(int64_t position, ValueAt value_at) {
    const CubicWeights& weights = cubic_weights_at(position);
    int sum = 0;
    for (int k = 0; k < 4; ++k) sum += weights[k] * value_at(static_cast<int>(position >> 16) + k - 1);
    return sum;
}

// In 32nds of a grain value.
std::vector<int16_t> resample_row(ByteSpan row, int width) {
    const int size = static_cast<int>(row.size());
    const int64_t step = FixRatio(size, width);
    std::vector<int16_t> resampled(width);
    for (int x = 0; x < width; ++x) {
        // The wrap turns index -1 into the last pixel and size into the first. The five bits kept
        // below the whole value save the second pass from rounding twice: a flat 100 is stored as
        // 3200, and 16 bits leave room for cubic overshoot on either side.
        resampled[x] = static_cast<int16_t>(interpolate(x * step, [&](int i) { return row[(i + size) % size]; }) >> 8);
    }
    return resampled;
}

}  // namespace

std::optional<GrainTile> read_paper_record(const Resource& paper) {
    ByteReader in(paper.data, memory_order);
    in.skip(2);
    GrainTile tile{.width = in.i16(), .height = in.i16()};
    in.seek(data_offset_place);
    // The pixels are found through the stored offset, not by assuming the length of the header.
    in.seek(in.u32());
    if (!in.ok() || tile.width <= 0 || tile.height <= 0) return std::nullopt;

    const int pixel_size = paper.type == old_paper_type ? old_pixel_size : 1;
    // Multiplied as size_t, because two 16-bit sides and four bytes a pixel can exceed an int.
    const ByteSpan data = in.bytes(size_t{1} * tile.width * tile.height * pixel_size);
    if (!in.ok()) return std::nullopt;
    if (paper.type != old_paper_type) return GrainTile{tile.width, tile.height, Bytes(data.begin(), data.end())};
    for (size_t i = 0; i < data.size(); i += old_pixel_size) {
        // The mean of the first three bytes, rounded to nearest: 10, 10 and 12 give 33 / 3 = 11.
        // The fourth byte is ignored.
        tile.values.push_back((data[i] + data[i + 1] + data[i + 2] + 1) / 3);
    }
    return tile;
}

Bytes make_paper_record(const GrainTile& tile) {
    constexpr Fixed resolution = to_fixed(72);
    ByteWriter out(memory_order);
    for (const int value : {record_version, tile.width, tile.height, 0, 1}) out.u16(value);
    out.u32(resolution);
    out.pad_to(data_offset_place);
    out.u32(header_size);
    out.bytes(tile.values);
    return out.take();
}

bool paper_fits_library(int width, int height) {
    constexpr size_t library_capacity = 1 << 24;  // its offsets have 24 bits
    // The header counts too: 4096 by 4095 fits, while 4096 by 4096 does not.
    return header_size + size_t{1} * width * height < library_capacity;
}

PixelImage tile_grain(const GrainTile& tile, int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.at(x, y) = grey_pixel(tile.row(y % tile.height)[x % tile.width]);
    }
    return image;
}

Bytes make_paper_thumbnail(const Resource& paper) {
    const std::optional<GrainTile> tile = read_paper_record(paper);
    if (!tile) return {};
    return encode_picture(tile_grain(*tile, library_icon_bounds.width(), library_icon_bounds.height()).pixmap());
}

std::optional<GrainTile> resample_grain(const GrainTile& tile, Fixed scale) {
    GrainTile scaled{scaled_side(tile.width, scale), scaled_side(tile.height, scale)};
    if (scaled.width == tile.width && scaled.height == tile.height) return tile;
    const int64_t width = scaled.width;
    set_tile_reserve_minimal(true);
    // Covers the result and the 16-bit rows between the passes. Going from 100 by 100 to 200 by
    // 200 takes 200 * (200 + 200) = 80000 bytes. The reserve is set back before the outcome is
    // tested, so a refusal does not leave it minimal.
    const std::optional<MemoryClaim> claim = claim_memory(width * (scaled.height + tile.height * sizeof(int16_t)));
    set_tile_reserve_minimal(false);
    if (!claim) return std::nullopt;

    std::vector<std::vector<int16_t>> rows;
    for (int y = 0; y < tile.height; ++y) rows.push_back(resample_row(tile.row(y), scaled.width));

    const int64_t step = FixRatio(tile.height, scaled.height);
    scaled.values.reserve(width * scaled.height);
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            const int sum = interpolate(y * step, [&](int i) { return rows[(i + tile.height) % tile.height][x]; });
            // Here a flat 100 arrives as 100 << 18. Half a unit is added to round, and the clamp
            // catches cubic overshoot below 0 or above 255.
            scaled.values.push_back(static_cast<uint8_t>(clamp_byte((sum + 0x20000) >> 18)));
        }
    }
    return scaled;
}

}  // namespace velloro

// The square of pixels in which every picture is kept, and the arithmetic of a grid of them.
#pragma once

#include <span>

#include "base/geometry.h"
#include "base/pixel.h"

namespace velloro {

inline constexpr int tile_size = 120;
inline constexpr int tile_pixel_count = tile_size * tile_size;
inline constexpr int64_t tile_bytes = tile_pixel_count * sizeof(Pixel);

// Row by row. These stay valid while fewer than `tiles_kept` other tiles are used, so code that works on a few tiles at
// once needs no lock.
using TilePixels = std::span<Pixel, tile_pixel_count>;
using ConstTilePixels = std::span<const Pixel, tile_pixel_count>;
inline constexpr int tiles_kept = 8;

constexpr int tiles_across(int pixels) { return (pixels + tile_size - 1) / tile_size; }
constexpr Rect tile_rect(int column, int row) {
    return Rect::at(column * tile_size, row * tile_size, tile_size, tile_size);
}

// Where the picture's pixel (x, y) lies in its tile.
constexpr int index_in_tile(int x, int y) { return y % tile_size * tile_size + x % tile_size; }

// Calls visit(column, row, part) for each tile under the rectangle, row by row; `part` is what they have in common, in
// the picture's coordinates. The rectangle has no negative coordinates.
template <class Visit>
void for_each_tile(const Rect& rect, Visit visit) {
    if (rect.empty()) return;
    for (int row = rect.top / tile_size; row * tile_size < rect.bottom; ++row) {
        for (int column = rect.left / tile_size; column * tile_size < rect.right; ++column) {
            visit(column, row, tile_rect(column, row).intersect(rect));
        }
    }
}

}  // namespace velloro

// One plane of pixels of any size, kept in tiles of the pool.
#pragma once

#include <optional>
#include <vector>

#include "engine/image/tile.h"

namespace velloro {

// Coordinates must fit a Fixed.
inline constexpr int max_image_side = 32767;

struct Tile;

// One position of a store's grid.
struct TileSlot {
    Tile* tile = nullptr;  // while it is in memory
    int block = -1;        // its place in the swap file, once it has been there
    bool written = false;  // until then it reads as zeros, and takes no room
};

enum class StoreMode {
    backed,  // room for all its tiles is reserved, in the pool or in the swap file
    undo,    // only one such store holds tiles at a time, so they share one reservation
};

// A new store reads as zeros. Reading counts as const, although it may page tiles in and out.
class TiledStore {
public:
    TiledStore() = default;
    TiledStore(TiledStore&& other) noexcept { swap(other); }
    TiledStore& operator=(TiledStore&& other) noexcept;
    ~TiledStore();

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return Rect::of_size(width_, height_); }
    int columns() const { return tiles_across(width_); }
    int rows() const { return tiles_across(height_); }

    // In a wet store a written tile is one that may hold paint; in an undo store, a saved copy.
    bool written(int column, int row) const { return slot(column, row).written; }

    ConstTilePixels read_tile(int column, int row) const;
    // Makes the tile a written one. This saves nothing for undo: see touch_tile_for_undo.
    TilePixels write_tile(int column, int row);

    // Gives back every tile, so that all is zero again.
    void clear();

    // Trades sizes and pixels; each keeps its mode.
    void exchange_pixels(TiledStore& other);

private:
    friend std::optional<TiledStore> new_tiled_buffer(int width, int height, StoreMode mode);

    TileSlot& slot(int column, int row) const;
    void swap(TiledStore& other) noexcept;

    int width_ = 0;
    int height_ = 0;
    StoreMode mode_ = StoreMode::backed;
    mutable std::vector<TileSlot> slots_;
};

// Nothing when a side is not 1 to max_image_side, or when there is no room for a backed store.
std::optional<TiledStore> new_tiled_buffer(int width, int height, StoreMode mode = StoreMode::backed);

}  // namespace velloro

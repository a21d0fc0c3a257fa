// The pool as the stores see it: room is reserved for a whole store, and tiles are lent to its slots one by one.
#pragma once

#include <array>

#include "base/list.h"
#include "engine/image/tiled_store.h"

namespace velloro {

struct Tile {
    Tile() {}  // leaves the pixels untouched, and so without real memory

    alignas(64) std::array<Pixel, tile_pixel_count> pixels;
    List<Tile>::iterator place;
    List<Tile>* list = nullptr;
    TileSlot* slot = nullptr;
    bool dirty = false;  // it differs from its block in the swap file
};

// The slot's tile, paged in if need be; zeros when it has never been written. It becomes the most recently used.
Tile& load_tile(TileSlot& slot);

// Takes back the slot's tile and its block.
void release_slot(TileSlot& slot);

// Counts a store among those that need room.
void register_store(StoreMode mode, int tiles);
void unregister_store(StoreMode mode, int tiles);

// A store that goes is no longer the current canvas.
void forget_current_canvas(const TiledStore& store);

// Sees to it that the pool, or else the swap file, can hold every tile of every store.
bool swap_reserve_all();

}  // namespace velloro

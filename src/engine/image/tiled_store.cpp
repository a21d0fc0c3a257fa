/*
 * Keeps a plane of pixels as a grid of slots whose tiles are loaded on demand. Reads and writes
 * find their place through slot(), and load_tile brings the tile into memory. A store with slots
 * is registered with the paging code under its mode and slot count, so a change of size or mode
 * must keep that registration in step.
 */
#include "engine/image/tiled_store.h"

#include "base/debug.h"
#include "engine/image/tile_paging.h"

namespace velloro {

TiledStore& TiledStore::operator=(TiledStore&& other) noexcept {
    // The temporary ends up with this store's old slots and gives them up in its destructor; other
    // is left empty.
    TiledStore(std::move(other)).swap(*this);
    return *this;
}

TiledStore::~TiledStore() {
    forget_current_canvas(*this);
    // A default or moved-from store has no slots, and so no registration to withdraw.
    if (slots_.empty()) return;
    clear();
    unregister_store(mode_, std::ssize(slots_));
}

void TiledStore::swap(TiledStore& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(mode_, other.mode_);
    slots_.swap(other.slots_);
}

void TiledStore::exchange_pixels(TiledStore& other) {
    // The counts are those after the trade: a backed store of 12 slots and an undo store of 20
    // become backed 20 and undo 12.
    register_store(mode_, std::ssize(other.slots_));
    register_store(other.mode_, std::ssize(slots_));
    unregister_store(mode_, std::ssize(slots_));
    unregister_store(other.mode_, std::ssize(other.slots_));
    swap(other);
    // swap() traded the modes as well, so they are put back.
    std::swap(mode_, other.mode_);
}

TileSlot& TiledStore::slot(int column, int row) const {
    // Slots lie row by row: with 5 columns, column 2 of row 3 is slot 17.
    if (column >= 0 && column < columns() && row >= 0 && row < rows()) return slots_[row * columns() + column];
    DebugStr("bad argument to load_tile");
    static TileSlot stray;
    return stray;
}

ConstTilePixels TiledStore::read_tile(int column, int row) const {
    static std::array<Pixel, tile_pixel_count> zeros;
    TileSlot& place = slot(column, row);
    // An unwritten slot is answered from shared zeros, so reading it loads no tile.
    return place.written ? load_tile(place).pixels : zeros;
}

TilePixels TiledStore::write_tile(int column, int row) {
    TileSlot& place = slot(column, row);
    Tile& tile = load_tile(place);
    place.written = true;
    tile.dirty = true;
    return tile.pixels;
}

void TiledStore::clear() {
    for (TileSlot& place : slots_) {
        if (place.written) release_slot(place);
    }
}

std::optional<TiledStore> new_tiled_buffer(int width, int height, StoreMode mode) {
    if (std::min(width, height) < 1 || std::max(width, height) > max_image_side) return std::nullopt;
    TiledStore store;
    store.width_ = width;
    store.height_ = height;
    store.mode_ = mode;
    store.slots_.resize(store.columns() * store.rows());
    // From here on the destructor withdraws the registration, also when the failure below drops
    // the store.
    register_store(mode, std::ssize(store.slots_));

    // Room for an undo store is sought now, so that arming is quick, but a picture can do without it.
    if (!swap_reserve_all() && mode == StoreMode::backed) return std::nullopt;
    return store;
}

}  // namespace velloro

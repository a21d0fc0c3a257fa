#include "engine/image/tile_pool.h"

#include <set>

#include "engine/image/swap_file.h"
#include "engine/image/tile_paging.h"
#include "resources/image/messages.h"

namespace velloro {
namespace {

struct TilePool {
    // Every tile that has been made is in one of these lists.
    List<Tile> free;
    List<Tile> used;       // the least recently used first
    List<Tile> unwritten;  // the swap file would not take them, so they stay until they are used again

    int count = 0;  // the tiles it may have, made or not
    int target = 0;
    int full_size = 0;
    MemoryClaim claim;

    int64_t backed_tiles = 0;
    std::multiset<int> undo_store_sizes;
    SwapFile swap;
    std::optional<TextId> error;
    const TiledStore* current_canvas = nullptr;
    bool tile_reserve_minimal = false;

    int tiles_in_use() const { return static_cast<int>(used.size() + unwritten.size()); }
    int tiles_made() const { return tiles_in_use() + static_cast<int>(free.size()); }
};

int tiles_in(int64_t bytes) { return saturate32(bytes / tile_bytes); }

void grow_to_target(TilePool& pool) {
    pool.claim.resize(std::min(pool.target, pool.count + tiles_in(FreeMem())) * tile_bytes);
    pool.count = std::max({pool.count, tiles_in(pool.claim.bytes()), tiles_kept});
}

int full_size_for_budget() { return tiles_in(memory_budget() / 4 * 3); }

TilePool* made_pool = nullptr;  // until the first use

// Never destroyed, because documents may outlive it at the end of the program.
TilePool& tile_pool() {
    if (!made_pool) [[unlikely]] {
        made_pool = new TilePool;
        made_pool->target = made_pool->full_size = std::max(full_size_for_budget(), tiles_kept);
        grow_to_target(*made_pool);
    }
    return *made_pool;
}

void move_to_end(Tile& tile, List<Tile>& list) {
    list.splice(list.end(), *tile.list, tile.place);
    tile.list = &list;
}

void free_tile(TilePool& pool, Tile& tile) {
    tile.slot->tile = nullptr;
    tile.slot = nullptr;
    tile.dirty = false;
    move_to_end(tile, pool.free);
}

// After a failure the tile is still dirty.
bool tile_flush(TilePool& pool, Tile& tile) {
    if (!tile.dirty) return true;
    if (pool.swap.is_open()) {
        if (tile.slot->block < 0) tile.slot->block = pool.swap.allocate_block();
        tile.dirty = !pool.swap.write(tile.slot->block, tile.pixels);
    }
    if (tile.dirty) pool.error = Message::swap_file_failed;
    return !tile.dirty;
}

// Frees the least recently used tile whose pixels can be kept on the disk, while at least `kept` tiles are in use.
bool evict_tile(TilePool& pool, int kept = tiles_kept) {
    while (std::ssize(pool.used) >= kept) {
        Tile& tile = pool.used.front();
        if (tile_flush(pool, tile)) {
            free_tile(pool, tile);
            return true;
        }
        move_to_end(tile, pool.unwritten);
    }
    return false;
}

// Rather than lose pixels, it goes beyond the pool's size.
Tile& tile_get_lru(TilePool& pool) {
    if (pool.free.empty() && (pool.tiles_made() < pool.count || !evict_tile(pool))) {
        Tile& tile = pool.free.emplace_back();
        tile.list = &pool.free;
        tile.place = std::prev(pool.free.end());
    }
    return pool.free.back();
}

// The fewest tiles that giving back leaves in the pool.
int least_tiles(const TilePool& pool) { return pool.tile_reserve_minimal ? 1 : tiles_kept; }

// The least the pool can work with while nothing is paged out.
int count_without_swap() { return saturate32(std::max<int64_t>(swap_blocks_needed(), tiles_kept)); }

void shrink_to(TilePool& pool, int count) {
    count = std::max(count, least_tiles(pool));
    if (count < count_without_swap() && !pool.swap.ensure_blocks(swap_blocks_needed())) {
        pool.error = Message::no_swap_space;
        count = count_without_swap();
    }
    pool.count = std::min(pool.count, count);
    while (pool.tiles_made() > pool.count && (!pool.free.empty() || evict_tile(pool, least_tiles(pool)))) {
        pool.free.pop_back();
    }
    pool.claim.resize(pool.count * tile_bytes);
}

}  // namespace

Tile& load_tile(TileSlot& slot) {
    TilePool& pool = tile_pool();
    if (!slot.tile) {
        Tile& tile = tile_get_lru(pool);
        tile.slot = &slot;
        slot.tile = &tile;
        if (slot.block < 0) {
            tile.pixels.fill(0);
        } else if (!pool.swap.read(slot.block, tile.pixels)) {
            tile.pixels.fill(0);
            pool.error = Message::swap_file_failed;
        }
    }
    move_to_end(*slot.tile, pool.used);
    return *slot.tile;
}

void release_slot(TileSlot& slot) {
    if (slot.tile) free_tile(tile_pool(), *slot.tile);
    if (slot.block >= 0) tile_pool().swap.free_block(slot.block);
    slot = {};
}

void register_store(StoreMode mode, int tiles) {
    if (mode == StoreMode::backed) {
        tile_pool().backed_tiles += tiles;
    } else {
        tile_pool().undo_store_sizes.insert(tiles);
    }
}

void unregister_store(StoreMode mode, int tiles) {
    TilePool& pool = tile_pool();
    if (mode == StoreMode::backed) {
        pool.backed_tiles -= tiles;
    } else {
        pool.undo_store_sizes.erase(pool.undo_store_sizes.find(tiles));
    }
    if (swap_blocks_needed() <= pool.count) pool.swap.close_if_unused();
}

int64_t swap_blocks_needed() {
    const TilePool& pool = tile_pool();
    return pool.backed_tiles + (pool.undo_store_sizes.empty() ? 0 : *pool.undo_store_sizes.rbegin());
}

bool swap_reserve_all() {
    TilePool& pool = tile_pool();
    const int64_t needed = swap_blocks_needed();
    return needed <= pool.count || pool.swap.ensure_blocks(needed);
}

namespace {

// Room in the swap file for every tile of every store, so that any tile may be given back. Without it, a swap file
// made for the purpose goes again, and the main loop is told.
bool reserve_swap_space(TilePool& pool) {
    const int64_t needed = swap_blocks_needed();
    if (needed == 0 || pool.swap.ensure_blocks(needed)) return true;
    pool.swap.close_if_unused();
    pool.error = Message::no_swap_space;
    return false;
}

}  // namespace

Result<void> init_tile_pool(bool half_size) {
    if (full_size_for_budget() < tiles_kept) return Message::too_little_memory;
    tile_pool().full_size = full_size_for_budget();
    set_tile_pool_target(half_size ? tile_pool_half_size() : tile_pool_full_size());
    return {};
}

void set_tile_pool_target(int tiles) {
    TilePool& pool = tile_pool();
    pool.target = std::max(tiles, tiles_kept);
    if (pool.target < pool.count) shrink_to(pool, pool.target);
    refill_tile_pool();
}

bool tile_pool_made() { return made_pool; }
int tile_pool_target() { return tile_pool().target; }
int tile_pool_full_size() { return tile_pool().full_size; }
int tile_pool_half_size() { return std::max(tile_pool_full_size() / 2, tiles_kept); }
int tile_pool_count() { return tile_pool().count; }
int count_free_tiles() { return std::max(tile_pool().count - tile_pool().tiles_in_use(), 0); }

void refill_tile_pool() {
    TilePool& pool = tile_pool();
    if (pool.count < pool.target) grow_to_target(pool);
}

void set_current_canvas(const TiledStore* canvas) { tile_pool().current_canvas = canvas; }

void forget_current_canvas(const TiledStore& store) {
    if (made_pool && made_pool->current_canvas == &store) made_pool->current_canvas = nullptr;
}

void set_tile_reserve_minimal(bool minimal) { tile_pool().tile_reserve_minimal = minimal; }

int64_t tile_memory_available() {
    constexpr int64_t most_free_without_document = 105, kept_without_document = 5, plenty_free = 30;
    TilePool& pool = tile_pool();
    const int64_t free = count_free_tiles();
    if (!pool.current_canvas) {
        return (std::min(free, most_free_without_document) - kept_without_document) * tile_bytes;
    }
    if (free > plenty_free) return free * tile_bytes;
    if (!pool.swap.is_open() && !reserve_swap_space(pool)) return free * tile_bytes;
    const int rows_kept = std::max(2 * pool.current_canvas->columns() + 1, tiles_kept);
    const int floor = pool.tile_reserve_minimal ? 1 : rows_kept;
    return int64_t{pool.count - floor} * tile_bytes;
}

int64_t release_tile_memory(int64_t bytes) {
    if (bytes < 0) return bytes;
    TilePool& pool = tile_pool();
    const int tiles = tiles_in(bytes + tile_bytes - 1);
    if (!pool.swap.is_open() && count_free_tiles() < tiles && !reserve_swap_space(pool)) return 0;
    const int before = pool.count;
    shrink_to(pool, before - tiles);
    return int64_t{before - pool.count} * tile_bytes;
}

// Before a scan: what is free, when that is plenty or the swap file has no room; else half the pool.
void release_half_tile_memory() {
    constexpr int64_t plenty = 2 << 20;
    TilePool& pool = tile_pool();
    const int64_t pool_bytes = int64_t{pool.count} * tile_bytes;
    const int64_t rest = pool_bytes - pool_bytes / 2;
    const int64_t spare = std::min((count_free_tiles() - int64_t{1}) * tile_bytes, rest);
    const bool half = spare < plenty && (pool.swap.is_open() || reserve_swap_space(pool));
    release_tile_memory(half ? rest : spare);
}

std::optional<MemoryClaim> claim_memory(int64_t bytes) {
    const int64_t shortfall = bytes - FreeMem();
    if (shortfall > 0 && shortfall > tile_memory_available()) return std::nullopt;
    release_tile_memory(shortfall);
    return MemoryClaim::make(bytes);
}

void set_swap_folder(const Path& folder) { tile_pool().swap.set_folder(folder); }
bool swap_file_is_open() { return tile_pool().swap.is_open(); }

bool tile_writeback_one() {
    TilePool& pool = tile_pool();
    if (!pool.swap.is_open() || !pool.unwritten.empty()) return false;
    const auto oldest = std::ranges::find_if(pool.used, &Tile::dirty);
    if (oldest == pool.used.end()) return false;
    if (tile_flush(pool, *oldest)) return true;
    move_to_end(*oldest, pool.unwritten);  // which also keeps a failing disk from being reported at every idle moment
    return false;
}

std::optional<TextId> take_tile_error() { return std::exchange(tile_pool().error, std::nullopt); }

}  // namespace velloro

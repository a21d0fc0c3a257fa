// The one pool of tiles. It decides which pixels are in memory, and keeps the rest in the swap file.
#pragma once

#include <optional>

#include "base/files.h"
#include "base/memory.h"
#include "base/result.h"
#include "engine/image/tile.h"

namespace velloro {

class TiledStore;

// Takes three quarters of the memory budget, or half of that. A tile costs real memory only once it is used. Without
// this call the pool takes its full size at its first use.
Result<void> init_tile_pool(bool half_size);

// Grows or shrinks the pool, which goes back to this size at every refill.
void set_tile_pool_target(int tiles);
int tile_pool_target();
int tile_pool_full_size();
int tile_pool_half_size();

int tile_pool_count();
// False until init_tile_pool or the first use of the pool.
bool tile_pool_made();
int count_free_tiles();

// Takes back what was given to others, as far as the budget allows.
void refill_tile_pool();

// The way to get a large block of ordinary memory: when the budget is short, the pool gives back the difference.
// Nothing when that is not enough.
std::optional<MemoryClaim> claim_memory(int64_t bytes);

// The canvas of the document that the user works on, or none. Giving back keeps two rows of its tiles, as wide as the
// canvas is at that moment; without a document the pool gives back at most 100 tiles. A store that goes stops being
// the current canvas.
void set_current_canvas(const TiledStore* canvas);

// While set, giving back keeps a single tile. For a routine that holds no tile's pixels and needs all it can have for
// a moment: it sets this around its claim and clears it whether the claim was granted or not.
void set_tile_reserve_minimal(bool minimal);

// What the pool could give back, and giving it back. The results are in bytes; a negative request is returned as it is.
// When the swap file has no room for what would have to go there, only free tiles are given back, and the main loop
// is told.
int64_t tile_memory_available();
int64_t release_tile_memory(int64_t bytes);
void release_half_tile_memory();

// Where the next swap file is made; by default, and when that fails, in the system's folder for large temporary files.
void set_swap_folder(const Path& folder);
bool swap_file_is_open();

// The tiles that all stores together can come to hold.
int64_t swap_blocks_needed();

// Writes one changed tile to the swap file, ahead of need. False when there was none.
bool tile_writeback_one();

// What went wrong with the swap file since the last call, for the main loop to report.
std::optional<TextId> take_tile_error();

}  // namespace velloro

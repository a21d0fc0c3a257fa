// The file that holds the tiles for which memory has no room. It has no name, so nothing is left of it however the
// program ends.
#pragma once

#include <vector>

#include "base/files.h"
#include "engine/image/tile.h"

namespace velloro {

class SwapFile {
public:
    SwapFile() = default;
    SwapFile(const SwapFile&) = delete;
    ~SwapFile() { close(); }

    bool is_open() const { return descriptor_ >= 0; }
    void set_folder(const Path& folder) { folder_ = folder; }

    // Makes the file, if need be, and has the disk set aside that many blocks for it.
    bool ensure_blocks(int64_t count);

    // Gives the disk its room back, unless a block is in use.
    void close_if_unused();

    int allocate_block();
    void free_block(int block) { free_blocks_.push_back(block); }

    bool write(int block, ConstTilePixels pixels) const;
    bool read(int block, TilePixels pixels) const;

private:
    bool open();
    void close();

    Path folder_;
    int descriptor_ = -1;
    int64_t blocks_in_file_ = 0;
    int next_block_ = 0;  // it and those after it have never been used
    std::vector<int> free_blocks_;
};

}  // namespace velloro

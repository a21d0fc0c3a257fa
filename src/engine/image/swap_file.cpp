#include "engine/image/swap_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velloro {
namespace {

constexpr int64_t swap_block_size = 113 * 512;  // a tile in whole sectors
static_assert(swap_block_size >= tile_bytes);

int open_nameless_file(const Path& folder) {
    if (folder.empty()) return -1;
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0) return descriptor;

    // Not every file system can do that.
    std::string name = folder / "velloro-swap-XXXXXX";
    descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) unlink(name.c_str());
    return descriptor;
}

// Asking first spares the disk from being filled to the brim by a request that is bound to fail.
bool disk_has_room(int descriptor, int64_t bytes) {
    struct statvfs disk {};
    return fstatvfs(descriptor, &disk) != 0 || disk.f_blocks == 0 ||
           disk.f_bavail * disk.f_frsize >= static_cast<uint64_t>(bytes);
}

// `transfer` is pread or pwrite, which may do less than they are asked.
template <class Transfer, class Byte>
bool transfer_block(Transfer transfer, int descriptor, int block, Byte* bytes) {
    for (int64_t done = 0; done < tile_bytes;) {
        const ssize_t count = transfer(descriptor, bytes + done, tile_bytes - done, block * swap_block_size + done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += count;
    }
    return true;
}

}  // namespace

bool SwapFile::open() {
    std::signal(SIGXFSZ, SIG_IGN);  // a limit on file sizes is to be an error, not the end of the program
    const char* temporary = std::getenv("TMPDIR");
    // /var/tmp comes before /tmp, which often lies in memory itself.
    for (const Path& folder : {folder_, Path(temporary ? temporary : ""), Path("/var/tmp"), Path("/tmp")}) {
        descriptor_ = open_nameless_file(folder);
        if (is_open()) return true;
    }
    return false;
}

void SwapFile::close() {
    if (is_open()) ::close(descriptor_);
    descriptor_ = -1;
    blocks_in_file_ = 0;
    next_block_ = 0;
    free_blocks_.clear();
}

void SwapFile::close_if_unused() {
    if (std::ssize(free_blocks_) == next_block_) close();
}

bool SwapFile::ensure_blocks(int64_t count) {
    if (count <= blocks_in_file_) return true;
    if (!is_open() && !open()) return false;

    const int64_t end = blocks_in_file_ * swap_block_size;
    const int64_t growth = count * swap_block_size - end;
    if (disk_has_room(descriptor_, growth) && posix_fallocate(descriptor_, end, growth) == 0) {
        blocks_in_file_ = count;
        return true;
    }
    if (blocks_in_file_ == 0) close();
    return false;
}

int SwapFile::allocate_block() {
    if (free_blocks_.empty()) return next_block_++;
    const int block = free_blocks_.back();
    free_blocks_.pop_back();
    return block;
}

bool SwapFile::write(int block, ConstTilePixels pixels) const {
    return transfer_block(pwrite, descriptor_, block, std::as_bytes(pixels).data());
}

bool SwapFile::read(int block, TilePixels pixels) const {
    return transfer_block(pread, descriptor_, block, std::as_writable_bytes(pixels).data());
}

}  // namespace velloro

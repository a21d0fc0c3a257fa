/*
 * Reads files through two layers: a DataFork gives bytes at an offset, from disk or memory, and a
 * FileStream keeps a window of them in its buffer. Moves within the window only shift the cursor;
 * other moves empty it, and the next peek or read refills it.
 */
#include "engine/files/file_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr size_t slice_size = 0xF000;

class DiskFork : public DataFork {
public:
    explicit DiskFork(int descriptor) : descriptor_(descriptor) {
        struct stat status {};
        failed_ = fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode);
        size_ = status.st_size;
    }
    // A copy would close the same descriptor twice.
    DiskFork(const DiskFork&) = delete;
    ~DiskFork() override { close(descriptor_); }

    int64_t size() const override { return size_; }
    bool failed() const override { return failed_; }

    // Gives its own offset to pread, so streams that share the fork do not disturb each other. It
    // repeats because one call may give fewer bytes than asked; a count of 0 is the end.
    size_t read_at(int64_t offset, std::span<uint8_t> out) override {
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t count = pread(descriptor_, &out[done], out.size() - done, offset + done);
            if (count < 0 && errno == EINTR) continue;
            failed_ = failed_ || count < 0;
            if (count <= 0) break;
            done += count;
        }
        return done;
    }

private:
    int descriptor_;
    int64_t size_ = 0;
    bool failed_ = false;
};

}  // namespace

Result<std::unique_ptr<DataFork>> open_data_fork(const Path& path) {
    // Without O_NONBLOCK a named pipe would keep the program waiting for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return errno == EMFILE || errno == ENFILE ? Message::too_many_files : Message::cannot_read_file;
    // The fork owns the descriptor from here, so the early return below closes it.
    std::unique_ptr<DataFork> fork = std::make_unique<DiskFork>(descriptor);
    if (fork->failed()) return Message::cannot_read_file;
    return fork;
}

size_t MemoryFork::read_at(int64_t offset, std::span<uint8_t> out) {
    // An offset past the end leaves nothing to copy. It must not be negative.
    const ByteSpan rest = bytes_.subspan(std::min(offset, size()));
    const size_t count = std::min(rest.size(), out.size());
    std::copy_n(rest.begin(), count, out.begin());
    return count;
}

void FileStream::seek(int64_t offset) {
    move_to(offset);
    ok_ = true;
}

void FileStream::move_to(int64_t offset) {
    // The end of the window counts as inside: with 500 bytes held from 1000, a move to 1500 keeps
    // them, though none is left to read.
    if (offset >= position_ && offset - position_ <= static_cast<int64_t>(filled_)) {
        cursor_ = offset - position_;
    } else {
        position_ = offset;
        cursor_ = filled_ = 0;
    }
}

void FileStream::refill(size_t wanted) {
    const int64_t next = position_ + static_cast<int64_t>(filled_);
    if (next < 0 || next >= fork_->size()) return;

    if (cursor_ > 0) std::copy(buffer_.begin() + cursor_, buffer_.begin() + filled_, buffer_.begin());
    // Both buffered() and tell() depend on the cursor, so it is reset last.
    filled_ = buffered();
    position_ = tell();
    cursor_ = 0;

    // The buffer grows with what the file holds, not with what a header asks for.
    const size_t count = std::min<size_t>(std::max(wanted - filled_, slice_size), fork_->size() - next);
    buffer_.resize(std::max(buffer_.size(), filled_ + count));
    filled_ += fork_->read_at(next, std::span(buffer_).subspan(filled_, count));
}

}  // namespace velloro

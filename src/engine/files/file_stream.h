// Buffered reading of a file. Several streams can read one file, each at its own place.
#pragma once

#include <memory>

#include "base/files.h"
#include "base/result.h"

namespace velloro {

// The bytes of an open file.
class DataFork {
public:
    virtual ~DataFork() = default;

    virtual int64_t size() const = 0;
    // Gives the number of bytes read, which is less than asked at the end of the data and after an error.
    virtual size_t read_at(int64_t offset, std::span<uint8_t> out) = 0;
    // Whether any read has met an error other than the end of the data.
    virtual bool failed() const { return false; }
};

Result<std::unique_ptr<DataFork>> open_data_fork(const Path& path);

class MemoryFork : public DataFork {
public:
    explicit MemoryFork(ByteSpan bytes) : bytes_(bytes) {}

    int64_t size() const override { return std::ssize(bytes_); }
    size_t read_at(int64_t offset, std::span<uint8_t> out) override;

private:
    ByteSpan bytes_;
};

// A position outside the file reads as the end of the data. The bytes that a call gives hold until the next call.
class FileStream {
public:
    explicit FileStream(DataFork& fork, int64_t start = 0) : fork_(&fork), position_(start) {}

    // False from the first read that fell short until the next seek.
    bool ok() const { return ok_; }
    int64_t tell() const { return position_ + static_cast<int64_t>(cursor_); }
    void seek(int64_t offset);
    void skip(int64_t count) { move_to(tell() + count); }

    // The next bytes, which stay unread: fewer than `count` where the data ends.
    ByteSpan peek(size_t count) {
        if (buffered() < count) refill(count);
        return ByteSpan(buffer_).subspan(cursor_, std::min(count, buffered()));
    }

    // Exactly `count` bytes, or none.
    ByteSpan read(size_t count) {
        const ByteSpan bytes = peek(count);
        cursor_ += bytes.size();
        ok_ = ok_ && bytes.size() == count;
        return ok_ ? bytes : ByteSpan{};
    }

    uint8_t read_byte() {
        const ByteSpan byte = read(1);
        return byte.empty() ? 0 : byte[0];
    }

    ByteReader read_record(size_t size, ByteOrder order = ByteOrder::big) { return ByteReader(read(size), order); }

private:
    size_t buffered() const { return filled_ - cursor_; }
    void move_to(int64_t offset);
    void refill(size_t wanted);

    DataFork* fork_;
    Bytes buffer_;
    int64_t position_;  // of the buffer's first byte
    size_t cursor_ = 0;
    size_t filled_ = 0;
    bool ok_ = true;
};

}  // namespace velloro

// The bytes of a picture, taken in order.
#pragma once

#include "base/picture.h"

namespace velloro {

// Once the data has ended or has been found damaged, it gives zeros and is no longer ok().
class PictureInput {
public:
    explicit PictureInput(const PictureDataProc& data) : data_(data) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    bool at_odd_position() const { return position_ % 2 != 0; }

    // They hold until the next call.
    ByteSpan bytes(size_t count) {
        buffer_.resize(count);
        position_ += count;
        ok_ = ok_ && (count == 0 || data_(buffer_));
        if (!ok_) std::fill(buffer_.begin(), buffer_.end(), 0);
        return buffer_;
    }

    void skip(size_t count) {
        constexpr size_t piece = 4096;
        for (; count > 0 && ok_; count -= std::min(count, piece)) bytes(std::min(count, piece));
    }

    int u8() { return bytes(1)[0]; }
    int i8() { return static_cast<int8_t>(u8()); }
    int u16() { return ByteReader(bytes(2)).u16(); }
    int i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() { return ByteReader(bytes(4)).u32(); }
    Point point() { return ByteReader(bytes(4)).point(); }
    Rect rect() { return ByteReader(bytes(8)).rect(); }

    Pixel rgb_colour() {
        const ByteSpan words = bytes(6);
        return make_pixel(words[0], words[2], words[4]);
    }

    // A region or a polygon: what follows a size that counts itself.
    Bytes sized_record() {
        constexpr int size_field = 2, smallest = 10;
        const int size = u16();
        if (size < smallest) fail();
        const ByteSpan record = bytes(std::max(size, smallest) - size_field);
        return {record.begin(), record.end()};
    }

private:
    const PictureDataProc& data_;
    Bytes buffer_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace velloro

// Reading a string of bits, each byte from its top bit down.
#pragma once

#include <cstring>

#include "base/bytes.h"

namespace velloro {

class BitReader {
public:
    explicit BitReader(ByteSpan bytes) : bytes_(bytes) {}

    bool has(int count) const { return position_ + count <= bytes_.size() * 8; }
    void skip(int count) { position_ += count; }
    size_t bytes_used() const { return (position_ + 7) / 8; }

    // The next 1 to 25 bits, with zeros beyond the end.
    uint32_t peek(int count) const {
        const size_t first = position_ / 8;
        uint8_t word[4] = {};
        if (first + sizeof word <= bytes_.size()) [[likely]] {
            std::memcpy(word, &bytes_[first], sizeof word);
        } else {
            std::copy(bytes_.begin() + first, bytes_.end(), word);
        }
        const uint32_t bits = uint32_t{word[0]} << 24 | word[1] << 16 | word[2] << 8 | word[3];
        return bits << position_ % 8 >> (32 - count);
    }

private:
    ByteSpan bytes_;
    size_t position_ = 0;  // never beyond the end
};

}  // namespace velloro

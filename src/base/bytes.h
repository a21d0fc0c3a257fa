// Reading and writing stored records field by field.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace velloro {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

enum class ByteOrder { big, little };

inline ByteSpan as_bytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view as_text(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Never reads outside its data: past the end it gives zeros and is no longer ok(). Read a record, then ask once.
class ByteReader {
public:
    explicit ByteReader(ByteSpan data, ByteOrder order = ByteOrder::big) : data_(data), order_(order) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return data_.size() - position_; }
    void seek(size_t position);
    void skip(size_t count) { bytes(count); }

    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint16_t u16() { return static_cast<uint16_t>(number(2)); }
    uint32_t u24() { return static_cast<uint32_t>(number(3)); }
    uint32_t u32() { return static_cast<uint32_t>(number(4)); }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(number(8)); }
    Point point();  // 16 bits a field
    Rect rect();

    ByteSpan bytes(size_t count);           // empty when fewer are left
    std::string pstring();                  // a length byte and the text
    std::string pstring(size_t field);      // in a field of that size; not ok when the length does not fit
    std::string cstring(size_t field);      // not ok when the field holds no terminating zero

private:
    uint64_t number(size_t size) {
        if (size > remaining()) return fail();
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) {
            value = value << 8 | data_[position_ + (order_ == ByteOrder::big ? i : size - 1 - i)];
        }
        position_ += size;
        return value;
    }
    uint64_t fail() {
        ok_ = false;
        position_ = data_.size();
        return 0;
    }

    ByteSpan data_;
    ByteOrder order_;
    size_t position_ = 0;
    bool ok_ = true;
};

// Numbers are cut to their field's width, texts to their field's size.
class ByteWriter {
public:
    explicit ByteWriter(ByteOrder order = ByteOrder::big) : order_(order) {}

    size_t size() const { return data_.size(); }
    Bytes take() { return std::move(data_); }

    void u8(int64_t value) { number(value, 1); }
    void u16(int64_t value) { number(value, 2); }
    void u24(int64_t value) { number(value, 3); }
    void u32(int64_t value) { number(value, 4); }
    void f32(float value) { u32(std::bit_cast<uint32_t>(value)); }
    void f64(double value) { number(std::bit_cast<int64_t>(value), 8); }
    void point(Point p);
    void rect(const Rect& r);

    void bytes(ByteSpan bytes);
    void zeros(size_t count);
    void pad_to(size_t size);
    void pstring(std::string_view text);
    void pstring(std::string_view text, size_t field);
    void cstring(std::string_view text, size_t field);

private:
    void number(int64_t value, size_t size);

    Bytes data_;
    ByteOrder order_;
};

}  // namespace velloro

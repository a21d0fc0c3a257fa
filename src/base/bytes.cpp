#include "base/bytes.h"

#include "base/text.h"

namespace velloro {

void ByteReader::seek(size_t position) {
    if (position > data_.size()) {
        fail();
    } else {
        position_ = position;
    }
}

Point ByteReader::point() { return {i16(), i16()}; }
Rect ByteReader::rect() { return {i16(), i16(), i16(), i16()}; }

ByteSpan ByteReader::bytes(size_t count) {
    if (count > remaining()) {
        fail();
        return {};
    }
    position_ += count;
    return data_.subspan(position_ - count, count);
}

std::string ByteReader::pstring() { return std::string(as_text(bytes(u8()))); }

std::string ByteReader::pstring(size_t field) {
    ByteReader inner(bytes(field));
    std::string text = inner.pstring();
    ok_ = ok_ && inner.ok();
    return text;
}

std::string ByteReader::cstring(size_t field) {
    const std::string_view text = as_text(bytes(field));
    const size_t end = text.find('\0');
    ok_ = ok_ && end != text.npos;
    return std::string(text.substr(0, end == text.npos ? 0 : end));
}

void ByteWriter::number(int64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        data_.push_back(static_cast<uint8_t>(value >> 8 * (order_ == ByteOrder::big ? size - 1 - i : i)));
    }
}

void ByteWriter::point(Point p) {
    u16(p.v);
    u16(p.h);
}

void ByteWriter::rect(const Rect& r) {
    point(r.top_left());
    point(r.bottom_right());
}

void ByteWriter::bytes(ByteSpan bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }
void ByteWriter::zeros(size_t count) { pad_to(size() + count); }
void ByteWriter::pad_to(size_t size) { data_.resize(std::max(size, data_.size())); }

void ByteWriter::pstring(std::string_view text) {
    const std::string kept = cut_text(text, UINT8_MAX);
    u8(std::ssize(kept));
    bytes(as_bytes(kept));
}

void ByteWriter::pstring(std::string_view text, size_t field) {
    const size_t end = size() + field;
    pstring(cut_text(text, field - 1));
    pad_to(end);
}

void ByteWriter::cstring(std::string_view text, size_t field) {
    const size_t end = size() + field;
    bytes(as_bytes(cut_text(text, field - 1)));
    pad_to(end);
}

}  // namespace velloro

/*
 * Reads a bitmap or pixel map from the picture's input and turns its rows into pixels one at a
 * time. The constructor takes the header and colour table and settles how rows are packed; the
 * caller may then read other fields before the first row. read_row replaces the stored row, and
 * pixels() decodes it into a buffer that is used again for the next. For a pixel map is_set looks
 * at that buffer, so pixels() must be called first for each row.
 */
#include "base/picture/raster.h"

#include <bit>

#include "base/pack_bits.h"

namespace velloro {
namespace {

constexpr int device_table_flag = 0x8000;  // the entries count by their place, not by their value field

// Repeats the top bits at the bottom so that the full range is reached: 31 becomes 255 and 16
// becomes 132.
constexpr int widen_five_bits(int value) { return (value & 31) << 3 | (value & 31) >> 2; }

}  // namespace

PictureRaster::PictureRaster(PictureInput& input, bool packed, Pixel fore, Pixel back) : input_(input) {
    const int row_field = input.u16();
    is_bitmap_ = (row_field & pixel_map_flag) == 0;
    row_bytes_ = row_field & ~pixel_map_flag;
    bounds_ = input.rect();
    if (is_bitmap_) {
        // A bitmap brings no colours of its own: 0 bits take the background and 1 bits the
        // foreground.
        colours_ = {back, fore};
    } else {
        read_pixel_map_fields();
        // Deeper pixels hold their colours themselves, and no table is read for them.
        if (depth_ <= 8) read_colour_table();
    }

    // Very short rows are stored unpacked even under an opcode for packed data. Otherwise the
    // depth decides the packing, unless the header says none or, at 32 bits, without_pad_byte.
    if (!packed || row_bytes_ < shortest_packed_row) {
        pack_type_ = PackType::none;
    } else if (pack_type_ != PackType::none && (depth_ != 32 || pack_type_ != PackType::without_pad_byte)) {
        pack_type_ = depth_ == 32 ? PackType::component_runs : depth_ == 16 ? PackType::word_runs : PackType::standard;
    }
    if (!is_sound()) input.fail();
    // Empty bounds give callers no rows to loop over, and the buffers below are sized only from
    // fields that passed the check.
    if (!input.ok()) bounds_ = {};
    row_.resize(input.ok() ? stored_row_size() : 0);
    pixels_.resize(bounds_.width());
}

void PictureRaster::read_pixel_map_fields() {
    input_.skip(2);  // version
    pack_type_ = static_cast<PackType>(input_.u16());
    input_.skip(14);  // packed size, resolutions, pixel type
    depth_ = input_.u16();
    components_ = input_.u16();
    input_.skip(14);  // component size, plane size, table, reserved
}

void PictureRaster::read_colour_table() {
    input_.skip(4);  // seed
    const bool by_place = (input_.u16() & device_table_flag) != 0;
    // The count is stored less one, so 255 means 256 entries.
    const int count = input_.i16() + 1;
    for (int place = 0; place < count && input_.ok(); ++place) {
        const int value = input_.u16();
        const Pixel colour = input_.rgb_colour();
        const size_t index = by_place ? place : value;
        // Entries that point outside the table are read but dropped, which keeps the input in
        // step.
        if (index < colours_.size()) colours_[index] = colour;
    }
}

bool PictureRaster::is_sound() const {
    if (bounds_.empty() || depth_ > 32 || !std::has_single_bit(static_cast<unsigned>(depth_))) return false;
    if (pack_type_ == PackType::component_runs) return components_ == 3 || components_ == 4;
    // The rows must be long enough for the width, or decoding would read past the stored row.
    return pack_type_ == PackType::without_pad_byte ||
           packed_size(bounds_.width(), depth_) <= static_cast<size_t>(row_bytes_);
}

size_t PictureRaster::stored_row_size() const {
    // Here the size comes from the width and not from the row field: 10 pixels of 4 components
    // take 40 bytes.
    if (pack_type_ == PackType::component_runs) return bounds_.width() * components_;
    if (pack_type_ == PackType::without_pad_byte) return bounds_.width() * 3;
    return row_bytes_;
}

// Writers disagree on the width at which the size becomes a word. For short rows its first byte tells: no row packs
// into fewer than two bytes, so 0 or 1 is the top half of a word.
int PictureRaster::read_packed_size() {
    constexpr size_t longest_doubtful_row = 200;
    if (row_bytes_ > longest_row_with_byte_count && row_.size() > longest_doubtful_row) return input_.u16();
    const int first = input_.u8();
    // The bytes 0x01 0x2C make 300, while a first byte of 0x2C is already the whole size, 44.
    return first > 1 ? first : first << 8 | input_.u8();
}

void PictureRaster::read_row() {
    if (pack_type_ == PackType::none || pack_type_ == PackType::without_pad_byte) {
        const ByteSpan stored = input_.bytes(row_.size());
        std::copy(stored.begin(), stored.end(), row_.begin());
    } else if (!UnpackBits(input_.bytes(read_packed_size()), row_, pack_type_ == PackType::word_runs ? 2 : 1)) {
        input_.fail();
    }
}

std::span<const Pixel> PictureRaster::pixels() {
    const size_t width = pixels_.size();
    if (depth_ <= 8) {
        look_up_samples(row_, depth_, colours_, pixels_);
    } else if (depth_ == 16) {
        for (size_t x = 0; x < width; ++x) {
            const int value = row_[2 * x] << 8 | row_[2 * x + 1];
            pixels_[x] = make_pixel(widen_five_bits(value >> 10), widen_five_bits(value >> 5), widen_five_bits(value));
        }
    } else if (pack_type_ == PackType::component_runs) {
        // The components lie one after another, a full row of each. With four, the first is passed
        // over and red starts at the second.
        const uint8_t* red = &row_[(components_ - 3) * width];
        for (size_t x = 0; x < width; ++x) pixels_[x] = make_pixel(red[x], red[width + x], red[2 * width + x]);
    } else {
        const size_t step = pack_type_ == PackType::without_pad_byte ? 3 : 4;
        // With four bytes to a pixel the first is padding, so red starts at byte 1; with three it
        // starts at byte 0.
        const uint8_t* red = &row_[step - 3];
        for (size_t x = 0; x < width; ++x, red += step) pixels_[x] = make_pixel(red[0], red[1], red[2]);
    }
    return pixels_;
}

bool PictureRaster::is_set(int x) const {
    return is_bitmap_ ? packed_sample(row_, x, 1) != 0 : pixels_[x] != white_pixel;
}

}  // namespace velloro

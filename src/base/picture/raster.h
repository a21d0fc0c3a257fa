// The bitmaps and pixel maps stored in a picture.
#pragma once

#include "base/packed_samples.h"
#include "base/picture/input.h"

namespace velloro {

inline constexpr int pixel_map_flag = 0x8000;  // in the row bytes; without it the record is a one-bit bitmap
inline constexpr int longest_row_with_byte_count = 250;
inline constexpr int shortest_packed_row = 8;

enum class PackType { standard, none, without_pad_byte, word_runs, component_runs };

class PictureRaster {
public:
    // Reads the record from its row bytes to the end of its colour table. A bitmap takes the two colours.
    PictureRaster(PictureInput& input, bool packed, Pixel fore, Pixel back);

    const Rect& bounds() const { return bounds_; }

    // Reads the next row, which holds until the next call. Damage shows in the input.
    void read_row();
    std::span<const Pixel> pixels();
    // Whether a pixel of the row is ink rather than paper, as the transfer modes see it.
    bool is_set(int x) const;

private:
    void read_pixel_map_fields();
    void read_colour_table();
    bool is_sound() const;
    size_t stored_row_size() const;
    int read_packed_size();

    PictureInput& input_;
    Rect bounds_;
    bool is_bitmap_ = true;
    int row_bytes_ = 0;
    int depth_ = 1;
    int components_ = 1;
    PackType pack_type_ = PackType::standard;
    ColourTable colours_{};
    Bytes row_;
    std::vector<Pixel> pixels_;
};

}  // namespace velloro

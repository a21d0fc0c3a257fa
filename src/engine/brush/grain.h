// The grain of the paper: a texture of bytes that tiles the canvas. Brushes and several effects read it.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "base/memory.h"

namespace velloro {

// One tile of a paper.
struct GrainTile {
    int width = 0;
    int height = 0;
    Bytes values;  // row after row

    ByteSpan row(int y) const { return ByteSpan(values).subspan(static_cast<size_t>(y) * width, width); }
    friend bool operator==(const GrainTile&, const GrainTile&) = default;
};

// A tile laid out for painting: every row goes on repeating past the tile's width.
class Grain {
public:
    // This many values can be read from any position without wrapping: a row of a canvas tile, and a vector more.
    static constexpr int run_length = 160;

    Grain();  // one pixel of middle grey

    // Nothing when the memory budget cannot hold it. The tile is at least one pixel large.
    static std::optional<Grain> make(const GrainTile& tile);

    int width() const { return width_; }
    int height() const { return height_; }

    // Rows and columns may be any numbers, negative ones too.
    const uint8_t* run(int row, int column) const {
        return &values_[static_cast<size_t>(wrap(row, height_)) * row_length() + wrap(column, width_)];
    }
    int at(int row, int column) const { return *run(row, column); }

    // Exchanges high and low within the range that the values span.
    void invert();

private:
    static int wrap(int value, int size) {
        const int rest = value % size;
        return rest < 0 ? rest + size : rest;
    }
    size_t row_length() const { return static_cast<size_t>(width_) + run_length; }

    int width_ = 1;
    int height_ = 1;
    Bytes values_;
    MemoryClaim claim_;
};

// The loaded paper.
Grain& grain_buffer();

void read_grain_row(int row, int column, std::span<uint8_t> values);
inline void invert_grain() { grain_buffer().invert(); }

}  // namespace velloro

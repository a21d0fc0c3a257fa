// How the pixels of a TIFF image are stored, checked against what the reader can do.
#pragma once

#include "base/packed_samples.h"
#include "engine/files/tiff/directory.h"

namespace velloro {

enum class TiffCompression : uint32_t {
    none = 1,
    ccitt = 2,
    fax_3 = 3,
    fax_4 = 4,
    lzw = 5,
    old_jpeg = 6,
    jpeg = 7,
    deflate = 8,
    pack_bits = 32773,
    thunderscan = 32809,
    private_jpeg = 32865,
    old_deflate = 32946,
};

struct TiffStrip {
    int64_t offset = 0;
    size_t size = 0;  // of compressed data; it ends within the file
};

struct TiffLayout {
    ImageSize size;
    TiffCompression compression = TiffCompression::none;
    bool predictor = false;      // a sample is the difference from that of the pixel before
    bool reversed_bits = false;  // each stored byte begins with its lowest bit
    int bits = 1;                // of a sample
    int step = 1;                // samples from one pixel to the next, within a plane
    bool rgb = false;            // otherwise the first sample goes through `colours`
    ColourTable colours{};
    int rows_per_strip = 0;
    std::vector<std::vector<TiffStrip>> planes;  // one, or red, green and blue

    size_t row_size() const { return packed_size(size.width * step, bits); }
};

Result<TiffLayout> read_tiff_layout(const TiffDirectory& directory, int64_t file_size);

}  // namespace velloro

// The tags of a TIFF file's first full-resolution image.
#pragma once

#include <map>

#include "engine/files/reader.h"

namespace velloro {

enum class TiffTag {
    new_subfile_type = 254,
    subfile_type = 255,
    image_width = 256,
    image_length = 257,
    bits_per_sample = 258,
    compression = 259,
    photometric = 262,
    fill_order = 266,
    strip_offsets = 273,
    samples_per_pixel = 277,
    rows_per_strip = 278,
    strip_byte_counts = 279,
    x_resolution = 282,
    planar_configuration = 284,
    resolution_unit = 296,
    predictor = 317,
    colour_map = 320,
    tile_width = 322,
};

enum class Photometric : uint32_t { white_is_zero, black_is_zero, rgb, palette, mask, cmyk, y_cb_cr, lab = 8 };

class TiffDirectory {
public:
    static Result<TiffDirectory> find_main_image(DataFork& file);

    bool has(TiffTag tag) const { return entries_.contains(tag); }
    uint32_t count(TiffTag tag) const { return has(tag) ? entries_.at(tag).count : 0; }

    // The tag's first value.
    uint32_t value(TiffTag tag, uint32_t fallback) const;
    // `count` values from number `first` on; none when they are not all there. A fraction is two values.
    std::vector<uint32_t> values(TiffTag tag, uint32_t first, uint32_t count) const;

    ImageSize size() const { return {value(TiffTag::image_length, 0), value(TiffTag::image_width, 0)}; }
    Photometric photometric() const { return static_cast<Photometric>(value(TiffTag::photometric, 0)); }

private:
    struct Entry {
        int value_size = 0;
        uint32_t count = 0;
        int64_t offset = 0;  // of the values, which may lie in the entry itself
    };

    TiffDirectory(DataFork& file, ByteOrder order) : file_(&file), order_(order) {}

    void read_entries(FileStream& stream);
    void inherit_from(const TiffDirectory& earlier);
    bool is_main_image() const;

    DataFork* file_;
    ByteOrder order_;
    std::map<TiffTag, Entry> entries_;
};

}  // namespace velloro

/*
 * Turns the tags of a directory into a layout that the row reader can follow without further
 * checks of its own, or into a refusal that names the reason. Each step fills in part of the same
 * layout and later steps rely on what earlier ones have settled, so their order matters. Strips
 * come last, when the height and the number of planes are known.
 */
#include "engine/files/tiff/layout.h"

#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr uint32_t chunky = 1;
constexpr uint32_t planar = 2;
constexpr uint32_t horizontal_differencing = 2;
constexpr uint32_t lowest_bit_first = 2;
constexpr uint32_t most_samples = 64;
constexpr size_t largest_lzw_strip = 0x40000;

Failure damaged(TextId reason = Reason::damaged_header) { return refusal(Message::damaged_tiff, reason); }

Failure unsupported_compression(TextId reason, int64_t number = 0) {
    return refusal(Message::tiff_compression, reason, number);
}

Failure unsupported_colours(TextId reason, int64_t number = 0) {
    return refusal(Message::tiff_colours, reason, number);
}

Result<void> read_compression(const TiffDirectory& directory, TiffLayout& layout) {
    const uint32_t code = directory.value(TiffTag::compression, 1);
    const uint32_t predictor = directory.value(TiffTag::predictor, 1);
    // The number may be none of the enum's; it then matches no case below and is refused after the
    // switch, with the number in the message.
    layout.compression = static_cast<TiffCompression>(code);
    layout.reversed_bits = directory.value(TiffTag::fill_order, 1) == lowest_bit_first;
    switch (layout.compression) {
    case TiffCompression::none:
    case TiffCompression::ccitt:
    case TiffCompression::pack_bits:
    case TiffCompression::thunderscan: return {};
    case TiffCompression::lzw:
        // The predictor is looked at for LZW alone; the other methods leave it off in the layout.
        if (predictor > horizontal_differencing) return unsupported_compression(Reason::predictor, predictor);
        layout.predictor = predictor == horizontal_differencing;
        return {};
    case TiffCompression::fax_3: return unsupported_compression(Reason::fax, 3);
    case TiffCompression::fax_4: return unsupported_compression(Reason::fax, 4);
    case TiffCompression::old_jpeg:
    case TiffCompression::jpeg: return unsupported_compression(Reason::jpeg);
    case TiffCompression::deflate:
    case TiffCompression::old_deflate: return unsupported_compression(Reason::deflate);
    case TiffCompression::private_jpeg: return Message::tiff_private_compression;
    }
    return unsupported_compression(Reason::compression_method, code);
}

Result<void> read_samples(const TiffDirectory& directory, TiffLayout& layout) {
    const Photometric photometric = directory.photometric();
    if (photometric == Photometric::cmyk) return unsupported_colours(Reason::cmyk);
    if (photometric == Photometric::y_cb_cr) return unsupported_colours(Reason::y_cb_cr);
    if (photometric == Photometric::lab) return unsupported_colours(Reason::lab);
    // What is left here is the mask model and numbers without a name, as the three refusals above
    // have taken the others beyond palette.
    if (photometric > Photometric::palette)
        return unsupported_colours(Reason::colour_model, static_cast<int>(photometric));

    const uint32_t bits = directory.value(TiffTag::bits_per_sample, 1);
    const uint32_t samples = directory.value(TiffTag::samples_per_pixel, 1);
    // An image that claims RGB with fewer than three samples is not refused: it goes on as grey,
    // by its first sample.
    layout.rgb = photometric == Photometric::rgb && samples >= 3;
    const bool colour = layout.rgb || photometric == Photometric::palette;
    // Colour needs 8 bits, while grey may also have 1, 4 or 6. This bounds the depth before
    // read_colours shifts by it.
    if (bits != 8 && (colour || (bits != 1 && bits != 4 && bits != 6))) {
        return unsupported_colours(photometric == Photometric::palette ? Reason::palette_bits : Reason::bits_per_sample,
                                   bits);
    }
    if (samples < 1 || samples > most_samples) return unsupported_colours(Reason::channels, samples);

    const uint32_t configuration = directory.value(TiffTag::planar_configuration, chunky);
    // Separate planes are accepted for RGB and palette images, not for grey ones.
    if (configuration != chunky && (configuration != planar || !colour)) return Message::tiff_planes;
    layout.bits = static_cast<int>(bits);
    // In a plane of its own a sample's neighbour belongs to the next pixel. In chunky data the
    // other samples lie between, so RGB with a fourth sample has a step of 4.
    layout.step = configuration == planar ? 1 : static_cast<int>(samples);
    // A planar palette image needs just its first plane, which holds the indices.
    layout.planes.resize(configuration == planar && layout.rgb ? 3 : 1);
    return {};
}

// Some methods suit only one depth.
Result<void> check_depth_for_compression(const TiffDirectory&, TiffLayout& layout) {
    // Counts all the samples stored together for a pixel: 4-bit grey with one extra sample makes
    // 8, which ThunderScan cannot hold.
    const int pixel_bits = layout.bits * layout.step;
    if ((layout.predictor && layout.bits != 8) || (layout.compression == TiffCompression::ccitt && pixel_bits != 1) ||
        (layout.compression == TiffCompression::thunderscan && pixel_bits != 4)) {
        return unsupported_compression(Reason::method_for_depth, pixel_bits);
    }
    return {};
}

Result<void> read_size(const TiffDirectory& directory, TiffLayout& layout) {
    if (!directory.has(TiffTag::image_width) || !directory.has(TiffTag::image_length)) return damaged(Reason::no_size);
    layout.size = directory.size();
    return check_image_size(layout.size, Message::bad_tiff);
}

Result<void> read_colours(const TiffDirectory& directory, TiffLayout& layout) {
    const int levels = 1 << layout.bits;
    if (directory.photometric() == Photometric::palette) {
        // The map holds all reds, then all greens, then all blues: for 8 bits, 768 values with the
        // greens from 256 and the blues from 512.
        const std::vector<uint32_t> map = directory.values(TiffTag::colour_map, 0, 3 * levels);
        if (map.empty()) return damaged(Reason::bad_colour_table);
        // Map values have 16 bits, and the upper eight are kept: 0x80FF becomes 0x80.
        const auto high_byte = [&](int index) { return static_cast<int>(map[index] >> 8 & 0xFF); };
        for (int i = 0; i < levels; ++i) {
            layout.colours[i] = make_pixel(high_byte(i), high_byte(levels + i), high_byte(2 * levels + i), 255);
        }
        return {};
    }
    for (int i = 0; i < levels; ++i) {
        // Turns the scale round when 0 means white: of 16 levels, sample 0 becomes level 15. An
        // absent photometric tag reads as 0 and so lands here too.
        const int level = directory.photometric() == Photometric::white_is_zero ? levels - 1 - i : i;
        // Two levels must reach full black and white, 0 and 255. More levels are spread in steps
        // of 256 / levels, so the top one of 16 is 240 and of 256 is 255.
        layout.colours[i] = unselected(grey_pixel(levels == 2 ? level * 255 : level * 256 / levels));
    }
    return {};
}

Result<void> read_strips(const TiffDirectory& directory, int64_t file_size, TiffLayout& layout) {
    if (directory.has(TiffTag::tile_width)) return damaged(Reason::tiles);
    const auto height = static_cast<uint32_t>(layout.size.height);
    // A missing or huge value means one strip for the whole image. Limiting it to the height also
    // makes the cast to int fit.
    layout.rows_per_strip = static_cast<int>(std::min(directory.value(TiffTag::rows_per_strip, height), height));
    if (layout.rows_per_strip == 0) return damaged();

    // Rounds up, as the last strip may be shorter: 100 rows in strips of 30 give 129 / 30 = 4.
    const uint32_t strips = (height + layout.rows_per_strip - 1) / layout.rows_per_strip;
    const uint32_t stored_strips = directory.count(TiffTag::strip_offsets);
    // Planes that are not shown count here too, or the strips would be shared out wrongly. With 4
    // samples and 16 offsets each plane has 4, and red, green and blue start at 0, 4 and 8.
    const uint32_t stored_planes = layout.planes.size() > 1 ? directory.value(TiffTag::samples_per_pixel, 1) : 1;
    const uint32_t strips_per_plane = stored_strips / stored_planes;
    if (strips_per_plane < strips) return damaged();

    // A file's only strip is taken to reach to the end of the file.
    const bool needs_sizes = stored_strips > 1 && layout.compression != TiffCompression::none;
    uint32_t first = 0;
    for (std::vector<TiffStrip>& plane : layout.planes) {
        const std::vector<uint32_t> offsets = directory.values(TiffTag::strip_offsets, first, strips);
        const std::vector<uint32_t> sizes = needs_sizes ? directory.values(TiffTag::strip_byte_counts, first, strips)
                                                        : std::vector<uint32_t>(strips, UINT32_MAX);
        if (offsets.empty() || sizes.empty()) return damaged();
        for (size_t i = 0; i < strips; ++i) {
            if (offsets[i] >= file_size) return damaged(Reason::cut_short);
            // Cuts the size at the end of the file, which also turns the UINT32_MAX of an unneeded
            // size into all that follows the offset.
            plane.push_back({offsets[i], std::min<size_t>(sizes[i], file_size - offsets[i])});
        }
        first += strips_per_plane;
    }
    return {};
}

}  // namespace

Result<TiffLayout> read_tiff_layout(const TiffDirectory& directory, int64_t file_size) {
    TiffLayout layout;
    // The depth check and the colours need the bits from read_samples, and the first refusal ends
    // the work.
    for (const auto step : {read_compression, read_samples, check_depth_for_compression, read_size, read_colours}) {
        if (const Result<void> done = step(directory, layout); !done) return done.failure();
    }
    if (const Result<void> done = read_strips(directory, file_size, layout); !done) return done.failure();
    // An LZW strip is decoded whole into memory, so its unpacked size is limited; this needs the
    // size and the rows per strip found above.
    if (layout.compression == TiffCompression::lzw && layout.row_size() * layout.rows_per_strip > largest_lzw_strip) {
        return unsupported_compression(Reason::large_lzw_strips, largest_lzw_strip / 1024);
    }
    return layout;
}

}  // namespace velloro

// TIFF files: bilevel, grey, palette and RGB images in strips.
#include "base/pack_bits.h"
#include "engine/files/readers.h"
#include "engine/files/tiff/codecs.h"
#include "engine/files/tiff/layout.h"
#include "engine/image/tile_pool.h"
#include "resources/common.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr uint32_t centimetre_unit = 3;

// Swaps halves, then pairs, then single bits: 0x01 becomes 0x10, 0x40 and at last 0x80.
constexpr uint8_t reverse_bits(uint8_t byte) {
    byte = byte << 4 | byte >> 4;
    byte = (byte & 0x33) << 2 | (byte & 0xCC) >> 2;
    return (byte & 0x55) << 1 | (byte & 0xAA) >> 1;
}

// The sums are kept in registers: read back from the row, each would wait for its own store.
template <size_t step>
void add_up_samples(std::span<uint8_t> row) {
    std::array<uint8_t, step> sums{};
    for (size_t at = 0; at < row.size(); at += step) {
        // Sums wrap at 256, as the differences do: 10, 5, 250 in a single channel become 10, 15,
        // 9.
        for (size_t i = 0; i < step; ++i) row[at + i] = sums[i] += row[at + i];
    }
}

void undo_differencing(std::span<uint8_t> row, size_t step) {
    if (step == 1) return add_up_samples<1>(row);
    if (step == 3) return add_up_samples<3>(row);
    // Works from left to right, since the sample one step back must already be restored when it is
    // added.
    for (size_t at = step; at < row.size(); ++at) row[at] += row[at - step];
}

// Gives the rows of one plane, strip after strip.
class StripReader {
public:
    // Keeps a reference to the layout and a view of the strips, so both must outlive the reader.
    StripReader(DataFork& file, const TiffLayout& layout, std::span<const TiffStrip> strips)
        : stream_(file), layout_(layout), strips_(strips), row_size_(layout.row_size()) {
        const bool whole_strips = layout.compression == TiffCompression::lzw;
        // LZW strings run across rows, so the strip is decoded in one go, with the slack the
        // decoder demands. The other methods need room for one row.
        decoded_.resize(whole_strips ? row_size_ * layout.rows_per_strip + lzw_slack : row_size_);
    }

    // Empty when the data is damaged or missing.
    ByteSpan next_row() {
        const int row_in_strip = rows_read_ % layout_.rows_per_strip;
        // The strip index stays in range as long as no more rows are asked for than the image is
        // high, because read_strips has made sure of that many strips.
        if (row_in_strip == 0) start_strip(strips_[rows_read_ / layout_.rows_per_strip]);
        ++rows_read_;

        const int width = static_cast<int>(layout_.size.width);
        switch (layout_.compression) {
        case TiffCompression::lzw: return lzw_row(row_in_strip);
        case TiffCompression::pack_bits: return decoded_row(UnpackBits(source_, decoded_));
        case TiffCompression::ccitt: return decoded_row(ccitt_decode_row(source_, decoded_, width));
        case TiffCompression::thunderscan: return decoded_row(thunderscan_decode_row(source_, decoded_, width));
        default: return read_stored(row_size_);
        }
    }

private:
    void start_strip(const TiffStrip& strip) {
        stream_.seek(strip.offset);
        // Without compression the seek is enough, and next_row then reads row by row from there.
        if (layout_.compression != TiffCompression::none) source_ = read_stored(strip.size);
        // A damaged strip gets size 0, which makes lzw_row give nothing for any of its rows.
        if (layout_.compression == TiffCompression::lzw)
            lzw_size_ = tiff_lzw_decode_strip(source_, decoded_).value_or(0);
    }

    ByteSpan read_stored(size_t size) {
        const ByteSpan stored = stream_.read(size);
        // Fill order concerns the stored bytes, so they are turned round before any decoding. The
        // result stays valid until the next call, which reuses the buffer.
        if (!layout_.reversed_bits) return stored;
        reversed_.resize(stored.size());
        std::ranges::transform(stored, reversed_.begin(), reverse_bits);
        return reversed_;
    }

    ByteSpan decoded_row(std::optional<size_t> bytes_used) {
        if (!bytes_used) return {};
        // The next row's data begins where this one's ended. The same buffer serves every row, so
        // the caller must be done with one before asking for the next.
        source_ = source_.subspan(*bytes_used);
        return decoded_;
    }

    ByteSpan lzw_row(size_t row_in_strip) {
        // Whole rows of a strip that decoded short can still be used: with 250 bytes and rows of
        // 100, rows 0 and 1 pass and row 2 would need 300.
        if ((row_in_strip + 1) * row_size_ > lzw_size_) return {};
        const std::span<uint8_t> row = std::span(decoded_).subspan(row_in_strip * row_size_, row_size_);
        // Done in place, so a row may be fetched just once; a second pass would add up the sums
        // again.
        if (layout_.predictor) undo_differencing(row, layout_.step);
        return row;
    }

    FileStream stream_;
    const TiffLayout& layout_;
    std::span<const TiffStrip> strips_;
    size_t row_size_;
    int rows_read_ = 0;
    ByteSpan source_;  // what is left of the compressed strip
    Bytes reversed_;
    Bytes decoded_;
    size_t lzw_size_ = 0;
};

// Compressed strips are read in one piece.
int64_t strip_memory(const TiffLayout& layout) {
    if (layout.compression == TiffCompression::none) return 0;
    int64_t total = 0;
    // The planes are read in turn, row by row, so the largest strip of each may be held at the
    // same time.
    for (const auto& plane : layout.planes) total += std::ranges::max(plane, {}, &TiffStrip::size).size;
    return total;
}

Result<void> tiff_read_row(std::span<StripReader> planes, const TiffLayout& layout, std::span<Pixel> row) {
    std::array<ByteSpan, 3> samples;
    for (size_t i = 0; i < planes.size(); ++i) {
        samples[i] = planes[i].next_row();
        if (samples[i].empty()) return refusal(Message::damaged_tiff, Reason::damaged_pixels);
    }
    if (planes.size() > 1) {
        pixels_from_planes({samples[0], samples[1], samples[2], {}, 0}, row);
    } else if (layout.rgb) {
        pixels_from_rgb(samples[0], layout.step, row);
    } else {
        // Looks at the first sample of each pixel; the step passes over the others.
        look_up_samples(samples[0], layout.bits, layout.colours, row, layout.step);
    }
    return {};
}

void read_resolution(const TiffDirectory& directory, ImageDoc& doc) {
    const std::vector<uint32_t> fraction = directory.values(TiffTag::x_resolution, 0, 2);
    // Without a usable fraction the document keeps the resolution it has.
    if (fraction.empty() || fraction[1] == 0) return;
    // Drops what is beyond whole dots: 3005 / 10 gives 300.
    const uint32_t whole_dots = fraction[0] / fraction[1];
    set_file_resolution(doc, whole_dots, directory.value(TiffTag::resolution_unit, 0) == centimetre_unit);
}

}  // namespace

ImageSize tiff_probe_size(DataFork& file) {
    const Result<TiffDirectory> directory = TiffDirectory::find_main_image(file);
    // A file that cannot be read as a TIFF gives an empty size instead of a reason.
    return directory ? directory->size() : ImageSize{};
}

ReadResult read_tiff_document(const ReadJob& job) {
    const Result<TiffDirectory> directory = TiffDirectory::find_main_image(job.file);
    if (!directory) return directory.failure();
    const Result<TiffLayout> layout = read_tiff_layout(*directory, job.file.size());
    if (!layout) return layout.failure();
    // Made before any strip is read and kept in scope until the rows are done.
    const std::optional<MemoryClaim> claim = claim_memory(strip_memory(*layout));
    if (!claim) return Message::out_of_memory;

    std::vector<StripReader> planes;
    // Each plane has a reader with its own stream, so moving on in one does not disturb the place
    // in another.
    for (const auto& strips : layout->planes) planes.emplace_back(job.file, *layout, strips);
    ReadResult doc = read_rows(layout->size, RowOrder::top_first, Message::reading_tiff, job.progress,
                               [&](std::span<Pixel> row) { return tiff_read_row(planes, *layout, row); });
    if (!doc) return doc;
    read_resolution(*directory, **doc);
    (*doc)->mask_full_rebuild = planes.size() > 1;  // planar colours come with mask bytes of 0
    return doc;
}

}  // namespace velloro

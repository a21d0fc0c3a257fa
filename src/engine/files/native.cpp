// The program's own format: a header, a level table, perhaps a code table, and a plane of rows for the picture and
// for its wet paint.
#include <numeric>

#include "engine/files/native_chunks.h"
#include "engine/files/readers.h"
#include "resources/common.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int header_size = 64;
constexpr int raw_rows_flag = 1;
constexpr int per_centimetre_flag = 4;
constexpr int wet_plane_flag = 8;
constexpr int grey_type = 0;
constexpr int colour_type = 5;
constexpr int paint_type = 7;  // colour, and perhaps wet paint
constexpr int full_levels = 256;
constexpr size_t chunk_head_size = 4;
constexpr size_t shortest_chunk = 6;

// The values 0, 1 and 2 are the mode bytes in the head of a chunk, so the order here belongs to
// the file format.
enum class ChunkMode { huffman, raw, run_length };

struct NativeImageHeader {
    ImageSize size;
    int flags = 0;
    int type = 0;
    int levels = 0;
    uint32_t image_offset = 0;
    uint32_t wet_offset = 0;
    Fixed resolution = 0;
    int node_count = 0;
    Rect wet_rect;
};

// The header of a file that is too short is all zero.
NativeImageHeader read_header(FileStream& stream) {
    ByteReader in = stream.read_record(header_size);
    NativeImageHeader header;
    in.skip(4);
    header.size.height = in.i16();
    header.size.width = in.i16();
    header.flags = in.u16();
    header.type = in.i16();
    header.levels = in.i16();
    header.image_offset = in.u32();
    header.wet_offset = in.u32();
    in.skip(8);  // the offsets of planes that no colour type of ours has
    header.resolution = in.i32();
    header.node_count = in.i16();
    in.skip(8);
    // These eight bytes are little-endian, so they get a reader of their own.
    header.wet_rect = ByteReader(in.bytes(8), ByteOrder::little).rect();
    return header;
}

Result<void> check_header(const NativeImageHeader& header) {
    if (Result<void> sized = check_image_size(header.size, Message::bad_native_file); !sized) return sized;
    if (header.type != grey_type && header.type != colour_type && header.type != paint_type) {
        return refusal(Message::bad_native_file, Reason::colour_model, header.type);
    }
    const Rect bounds = Rect::of_size(header.size.width, header.size.height);
    const Rect& wet = header.wet_rect;
    const bool wet_fits = header.type == paint_type && wet.width() >= 0 && wet.height() >= 0 && bounds.contains(wet);
    // The decoder divides by levels - 1 and maps 256 sample values, hence 2 to 256 levels. The wet
    // rectangle matters when the wet flag is set: it must then lie within the picture, because its
    // rows are written at these coordinates.
    if (header.levels < 2 || header.levels > full_levels || ((header.flags & wet_plane_flag) && !wet_fits)) {
        return refusal(Message::bad_native_file, Reason::damaged_header);
    }
    return {};
}

// Decodes one plane at a time, from the top down. Call seek_raster_plane first and then
// decode_raster_row for the rows in order, since a coded row builds on the one before it. The
// stream is borrowed and must outlive the decoder.
class RasterDecoder {
public:
    RasterDecoder(FileStream& stream, const NativeImageHeader& header, CodeTable table)
        : stream_(stream),
          table_(std::move(table)),
          grey_(header.type == grey_type),
          raw_(header.flags & raw_rows_flag) {
        const int top = header.levels - 1;
        for (int sample = 0; sample < full_levels; ++sample) {
            // Grey samples count down from white. With 16 levels top is 15, so grey sample 3 is
            // level 12 and becomes 12 * 255 / 15 = 204, while colour sample 3 becomes 51. A grey
            // sample above top wraps to a level that is also above top (16 gives 255), and so maps
            // to 0.
            const int level = grey_ ? (top - sample) & 0xFF : sample;
            level_map_[sample] = level <= top ? level * 255 / top : 0;
        }
    }

    void seek_raster_plane(uint32_t offset, size_t columns) {
        stream_.seek(offset);
        samples_.resize(grey_ ? columns : columns * 4);
        // Zeros stand in for the row above the first one. Without this the wet plane would start
        // from the last row of the picture.
        previous_.assign(samples_.size(), 0);
    }

    Result<void> decode_raster_row(std::span<Pixel> row) {
        if (!(raw_ ? read_raw_row() : read_coded_row())) {
            return refusal(Message::bad_native_file, stream_.ok() ? Reason::damaged_pixels : Reason::cut_short);
        }
        // The map works in place on samples_. The differences for the next row are kept unmapped
        // in previous_, so they still add up.
        for (uint8_t& sample : samples_) sample = level_map_[sample];
        make_pixels(row);
        return {};
    }

private:
    bool read_raw_row() {
        std::ranges::copy(stream_.read(samples_.size()), samples_.begin());
        return stream_.ok();
    }

    // The samples of a chunk are differences: from the row above, and then from the left.
    bool read_coded_row() {
        ByteReader head = stream_.read_record(chunk_head_size);
        const auto mode = static_cast<ChunkMode>(head.u8());
        samples_[0] = head.u8();
        const size_t length = head.u16();
        // The length includes the four bytes of the head. The upper limit is a raw chunk padded to
        // an even length: 400 samples need 4 + 399 = 403 bytes, so 404 is allowed.
        if (length < shortest_chunk || length > (samples_.size() + chunk_head_size) / 2 * 2) return false;
        if (!decode_chunk(mode, stream_.read(length - chunk_head_size), std::span(samples_).subspan(1))) return false;

        // previous_ keeps the running column sums, which are still differences from the left; the
        // partial sum turns them into samples. With 10, 2, 0 in previous_ and 5, 255, 1 in the
        // chunk, the sums are 15, 1, 1 and the samples 15, 16, 17. Bytes wrap at 256, which is how
        // 255 serves as -1.
        for (size_t i = 0; i < samples_.size(); ++i) previous_[i] += samples_[i];
        std::partial_sum(previous_.begin(), previous_.end(), samples_.begin());
        return true;
    }

    bool decode_chunk(ChunkMode mode, ByteSpan data, std::span<uint8_t> samples) const {
        switch (mode) {
        case ChunkMode::huffman: return decode_huffman_chunk(data, table_, samples);
        case ChunkMode::run_length: return decode_rle_chunk(data, samples);
        case ChunkMode::raw:
            // A padding byte may follow the samples, so more data than needed is accepted.
            if (data.size() < samples.size()) return false;
            std::copy_n(data.begin(), samples.size(), samples.begin());
            return true;
        }
        // Reached when the mode byte is none of the three values.
        return false;
    }

    void make_pixels(std::span<Pixel> row) const {
        const auto plane = [&](int index) { return ByteSpan(samples_).subspan(index * row.size()); };
        if (grey_) return pixels_from_planes({samples_, samples_, samples_}, row);
        // A coded row holds four planes one after another, the first of which is passed on as the
        // fourth. In a row of 100 pixels, plane 1 starts at sample 100.
        if (!raw_) return pixels_from_planes({plane(1), plane(2), plane(3), plane(0)}, row);
        ByteReader in(samples_);
        // A raw row holds whole pixels of four bytes instead of planes.
        for (Pixel& pixel : row) pixel = in.u32();
    }

    FileStream& stream_;
    CodeTable table_;
    bool grey_;
    bool raw_;
    std::array<uint8_t, full_levels> level_map_{};
    Bytes samples_;
    Bytes previous_;
};

// Reads both planes under one progress display.
Result<void> read_planes(ImageDoc& doc, RasterDecoder& decoder, const NativeImageHeader& header, Progress& progress) {
    const ProgressScope scope(progress, OpenText::reading_native);
    int rows_done = 0;
    const auto read_plane = [&](TiledStore& store, uint32_t offset, const Rect& rect) -> Result<void> {
        std::vector<Pixel> row(rect.width());
        decoder.seek_raster_plane(offset, row.size());
        for (int y = rect.top; y < rect.bottom; ++y) {
            if (Result<void> decoded = decoder.decode_raster_row(row); !decoded) return decoded;
            write_pixel_row(store, y, rect.left, row);
            // The count runs on from the picture into the wet plane, and the total has the rows of
            // both.
            progress.step(rows_done++, doc.height + doc.wet_rect.height());
        }
        return {};
    };
    const Result<void> picture = read_plane(doc.canvas, header.image_offset, doc.bounds());
    // The wet plane is read after the picture has succeeded; otherwise the picture's failure is
    // the result.
    return picture && !doc.wet_rect.empty() ? read_plane(doc.wet_store, header.wet_offset, doc.wet_rect) : picture;
}

}  // namespace

ImageSize read_native_size(DataFork& file) {
    FileStream stream(file);
    return read_header(stream).size;
}

ReadResult read_native_image(const ReadJob& job) {
    FileStream stream(job.file);
    const NativeImageHeader header = read_header(stream);
    // Tested before the header's values, so that a short file is reported as cut short and not as
    // one with a bad size.
    if (!stream.ok()) return refusal(Message::bad_native_file, Reason::cut_short);
    if (const Result<void> checked = check_header(header); !checked) return checked.failure();
    // The values are not used, but the code table follows directly, so the stream must move past
    // them. The planes are found by their offsets.
    stream.skip(header.levels);  // the level table
    std::optional<CodeTable> table = load_huffman_table(stream, header.node_count);
    if (!table) return refusal(Message::bad_native_file, Reason::damaged_header);

    ImageDocPtr doc = new_image_doc(header.size.height, header.size.width);
    if (!doc) return Message::no_room_for_picture;
    if (header.flags & wet_plane_flag) {
        if (const Result<void> added = add_wet_store(*doc); !added) return added.failure();
        doc->wet_holds_paint = true;
        // Must be set before read_planes, which takes the wet rows and the progress total from the
        // document.
        doc->wet_rect = header.wet_rect;
    }
    RasterDecoder decoder(stream, header, std::move(*table));
    if (const Result<void> read = read_planes(*doc, decoder, header, job.progress); !read) return read.failure();

    set_file_resolution(*doc, fixed_to_real(header.resolution), header.flags & per_centimetre_flag);
    doc->file_row_flag = header.flags & raw_rows_flag;
    doc->levels = header.levels;
    doc->colour_type = header.type;
    doc->mask_full_rebuild = true;
    return doc;
}

}  // namespace velloro

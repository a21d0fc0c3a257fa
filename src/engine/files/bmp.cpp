// Windows bitmaps: uncompressed, of 4, 8 or 24 bits.
#include "base/packed_samples.h"
#include "engine/files/readers.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int file_header_size = 14;
constexpr int info_header_size = 40;
constexpr int smallest_side = 5;
constexpr double inches_per_metre = 100 / 2.54;

struct BmpHeader {
    uint32_t data_offset = 0;
    uint32_t info_size = 0;
    ImageSize size;
    int planes = 0;
    int bits = 0;
    uint32_t compression = 0;
    int32_t pixels_per_metre = 0;
};

Result<BmpHeader> read_header(FileStream& stream) {
    // Both headers together take 54 bytes. Only the signature is judged here; the other values are
    // returned as stored.
    ByteReader in = stream.read_record(file_header_size + info_header_size, ByteOrder::little);
    if (as_text(in.bytes(2)) != "BM") return refusal(Message::bad_bmp, Reason::no_header);
    BmpHeader header;
    // The file size and two reserved fields.
    in.skip(8);
    header.data_offset = in.u32();
    header.info_size = in.u32();
    header.size.width = in.i32();
    header.size.height = in.i32();
    header.planes = in.u16();
    header.bits = in.u16();
    header.compression = in.u32();
    in.skip(4);
    header.pixels_per_metre = in.i32();
    return header;
}

Result<void> check_header(const BmpHeader& header) {
    // This comes first: a 12-byte header has 16-bit sides, so the fields read as if from a 40-byte
    // one mean nothing.
    if (header.info_size == 12) return refusal(Message::bad_bmp, Reason::old_bmp_header);
    if (header.size.height < 0) return refusal(Message::bad_bmp, Reason::top_down);
    if (Result<void> sized = check_image_size(header.size, Message::bad_bmp, smallest_side); !sized) return sized;
    if (header.planes != 1) return refusal(Message::unsupported_bmp, Reason::planes, header.planes);
    if (header.bits != 4 && header.bits != 8 && header.bits != 24) {
        return refusal(Message::unsupported_bmp, Reason::bits_per_pixel, header.bits);
    }
    if (header.compression != 0) return refusal(Message::unsupported_bmp, Reason::compressed);
    return {};
}

ColourTable read_colour_table(FileStream& stream) {
    ColourTable colours;
    // Peeking does not mark the stream as failed where the data ends early. An entry is blue,
    // green, red and an unused byte, so hex 10 20 30 00 reads as 0x00302010.
    ByteReader in(stream.peek(colours.size() * 4), ByteOrder::little);
    for (Pixel& colour : colours) colour = unselected(in.u32());
    return colours;
}

}  // namespace

// The size has not passed check_header, so it can be negative or one that read_bmp refuses.
ImageSize bmp_get_image_size(DataFork& file) {
    FileStream stream(file);
    const Result<BmpHeader> header = read_header(stream);
    return header ? header->size : ImageSize{};
}

ReadResult read_bmp(const ReadJob& job) {
    FileStream stream(job.file);
    const Result<BmpHeader> header = read_header(stream);
    if (!header) return header.failure();
    if (const Result<void> checked = check_header(*header); !checked) return checked.failure();

    // The table follows the information header whatever its length, and the pixels have an offset
    // of their own. The sum is made in 64 bits, since info_size can be any 32-bit value. With 24
    // bits the table is read but not used.
    stream.seek(int64_t{file_header_size} + header->info_size);
    const ColourTable colours = read_colour_table(stream);
    stream.seek(header->data_offset);

    const size_t row_size = packed_size(header->size.width, header->bits);
    const auto decode_row = [&](std::span<Pixel> row) -> Result<void> {
        const ByteSpan stored = stream.read(row_size);
        if (!stream.ok()) return Message::cannot_read_file;
        header->bits == 24 ? pixels_from_bgr(stored, row) : look_up_samples(stored, header->bits, colours, row);
        // Rows are padded to multiples of 4 bytes: 5 pixels of 24 bits take 15 bytes and 1 of
        // padding. Skipping reads nothing, so a last row without its padding still loads.
        stream.skip((4 - row_size % 4) % 4);
        return {};
    };
    ReadResult doc = read_rows(header->size, RowOrder::bottom_first, Message::reading_bmp, job.progress, decode_row);
    // For example, 2835 pixels per metre become 72 per inch.
    if (doc) set_file_resolution(**doc, header->pixels_per_metre / inches_per_metre);
    return doc;
}

}  // namespace velloro

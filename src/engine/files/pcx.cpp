// PC Paintbrush files.
#include "base/packed_samples.h"
#include "engine/files/readers.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int header_size = 128;
constexpr int manufacturer = 10;
constexpr int smallest_side = 2;
constexpr int header_colours = 16;
constexpr int version_without_palette = 3;
constexpr int version_with_end_palette = 5;
constexpr int end_palette_mark = 12;
constexpr int end_palette_size = 769;
constexpr int run_mark = 0xC0;

struct PcxHeader {
    int version = 0;
    bool run_length_coded = false;
    int bits = 0;  // in each plane
    ImageSize size;
    int resolution = 0;
    ColourTable palette{};
    int planes = 0;
    int bytes_per_line = 0;
};

// Entries that the triples do not reach are black.
ColourTable palette_from_triples(ByteSpan triples) {
    ColourTable palette;
    ByteReader in(triples);
    for (Pixel& colour : palette) colour = unselected(in.u24());
    return palette;
}

// Checks nothing but the first byte; the remaining values are taken as they stand and wait for
// check_header.
Result<PcxHeader> read_header(FileStream& stream) {
    ByteReader in = stream.read_record(header_size, ByteOrder::little);
    if (in.u8() != manufacturer) return refusal(Message::bad_pcx, Reason::no_header);
    PcxHeader header;
    header.version = in.u8();
    header.run_length_coded = in.u8() != 0;
    header.bits = in.u8();
    // The order of these four reads is the order in the file.
    const int left = in.i16(), top = in.i16(), right = in.i16(), bottom = in.i16();
    // The edges are inclusive: left 0 and right 639 make a width of 640. The sums are done in int,
    // so extreme 16-bit edges do not overflow.
    header.size = {bottom - top + 1, right - left + 1};
    header.resolution = in.u16();
    in.skip(2);
    header.palette = palette_from_triples(in.bytes(header_colours * 3));
    in.skip(1);
    header.planes = in.u8();
    header.bytes_per_line = in.u16();
    return header;
}

Result<void> check_header(const PcxHeader& header) {
    if (Result<void> sized = check_image_size(header.size, Message::bad_pcx, smallest_side); !sized) return sized;
    const int bits = header.bits;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return refusal(Message::bad_pcx, Reason::bits_per_sample, bits);
    // With 4 bits a single plane is accepted, with the other depths up to eight.
    if (header.planes < 1 || header.planes > (bits == 4 ? 1 : 8)) {
        return refusal(Message::bad_pcx, Reason::planes, header.planes);
    }
    // convert_line finds plane n at n * bytes_per_line, so a shorter line would let the samples of
    // one plane run into the next or past the end of the buffer.
    if (static_cast<size_t>(header.bytes_per_line) < packed_size(header.size.width, bits)) {
        return refusal(Message::bad_pcx, Reason::damaged_header);
    }
    return {};
}

// Tries the sources in order: a built-in table for the version that has no palette, then the
// palette at the end of the file, then the sixteen colours of the header.
ColourTable choose_palette(const PcxHeader& header, DataFork& file) {
    if (header.version == version_without_palette) {
        const bool primaries = header.bits == 1 && header.planes == 3;
        ColourTable palette;
        for (int i = 0; i < std::ssize(palette); ++i) {
            const auto level = [i](int bit) { return i & bit ? 255 : 0; };
            // With three planes of one bit, the index is itself a colour: 5 has bits 4 and 1 set,
            // which gives full red and blue without green. Other pictures of this version get a
            // ramp of greys.
            palette[i] = unselected(primaries ? make_pixel(level(4), level(2), level(1)) : grey_pixel(i));
        }
        return palette;
    }
    if (header.version == version_with_end_palette && header.bits == 8) {
        // A stream of its own leaves the caller's at the first scan line. The 769 bytes are the
        // mark and 256 triples; when the mark is absent, the header's palette is used.
        FileStream end(file, file.size() - end_palette_size);
        if (end.read_byte() == end_palette_mark) return palette_from_triples(end.read(end_palette_size - 1));
    }
    return header.palette;
}

// A run may reach from one scan line into the next.
class ScanLineReader {
public:
    // The line buffer covers one scan line of all planes, which lie one after another. The stream
    // must stand just behind the header.
    ScanLineReader(FileStream& stream, const PcxHeader& header)
        : stream_(stream), coded_(header.run_length_coded), line_(header.bytes_per_line * header.planes) {}

    // Use the bytes before the next call, which fills the same buffer again when the file is
    // coded.
    ByteSpan next_line() {
        if (!coded_) return stream_.read(line_.size());
        for (uint8_t& byte : line_) {
            while (run_left_ == 0) next_run();
            byte = run_value_;
            --run_left_;
        }
        return line_;
    }

private:
    void next_run() {
        const uint8_t head = stream_.read_byte();
        // Head 0xC5 followed by 7 stands for five bytes of 7, while a head of 7 is itself one
        // byte. A single byte of 0xC0 or above therefore has to be stored as a run of one, such as
        // 0xC1, 0xD0.
        run_left_ = head >= run_mark ? head - run_mark : 1;
        run_value_ = head >= run_mark ? stream_.read_byte() : head;
    }

    FileStream& stream_;
    bool coded_;
    Bytes line_;
    int run_left_ = 0;
    uint8_t run_value_ = 0;
};

void convert_line(ByteSpan line, const PcxHeader& header, const ColourTable& palette, std::span<Pixel> row) {
    const auto plane = [&](int index) { return line.subspan(index * header.bytes_per_line); };
    if (header.bits == 8 && (header.planes == 3 || header.planes == 4)) {
        // These samples are the colours themselves, so the palette is not used. A fourth plane is
        // ignored.
        pixels_from_planes({plane(0), plane(1), plane(2)}, row);
    } else if (header.bits == 1) {
        // One bit from each plane makes the index, the first plane giving the lowest: bits 1, 0, 1
        // give 5. With more than four planes the first three are used, so the index stays below
        // 16.
        const int index_bits = header.planes <= 4 ? header.planes : 3;
        for (size_t x = 0; x < row.size(); ++x) {
            int index = 0;
            for (int bit = 0; bit < index_bits; ++bit) index |= packed_sample(plane(bit), x, 1) << bit;
            row[x] = palette[index];
        }
    } else {
        // Reads from the start of the line, so the samples come from the first plane.
        look_up_samples(line, header.bits, palette, row);
    }
}

}  // namespace

// Gives the size as the header states it, without check_header; the caller has to judge whether it
// is usable.
ImageSize pcx_get_image_size(DataFork& file) {
    FileStream stream(file);
    const Result<PcxHeader> header = read_header(stream);
    return header ? header->size : ImageSize{};
}

ReadResult read_pcx(const ReadJob& job) {
    FileStream stream(job.file);
    const Result<PcxHeader> header = read_header(stream);
    if (!header) return header.failure();
    if (const Result<void> checked = check_header(*header); !checked) return checked.failure();

    const ColourTable palette = choose_palette(*header, job.file);
    ScanLineReader lines(stream, *header);
    const auto decode_row = [&](std::span<Pixel> row) -> Result<void> {
        const ByteSpan line = lines.next_line();
        // Tested before the line is converted, so a file that ends early fails as a whole and
        // gives no partial picture.
        if (!stream.ok()) return Message::cannot_read_file;
        convert_line(line, *header, palette, row);
        return {};
    };
    ReadResult doc = read_rows(header->size, RowOrder::top_first, Message::reading_pcx, job.progress, decode_row);
    if (doc) set_file_resolution(**doc, header->resolution);
    return doc;
}

}  // namespace velloro

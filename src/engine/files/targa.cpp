// Targa files: colour-mapped, true-colour and grey, plain or run-length coded.
#include "engine/files/readers.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int header_size = 18;
constexpr int smallest_side = 5;
constexpr int longest_map = 2048;
constexpr int run_length_bit = 8;  // of the image type
constexpr int right_to_left_bit = 0x10;
constexpr int top_first_bit = 0x20;
constexpr int run_packet_bit = 0x80;

enum class Kind { mapped = 1, true_colour, grey };

struct TargaHeader {
    int id_length = 0;
    bool has_map = false;
    int image_type = 0;
    int first_map_entry = 0;
    int map_length = 0;
    int map_entry_bits = 0;
    ImageSize size;
    int depth = 0;
    int descriptor = 0;

    // Clearing the run-length bit gives plain and coded files the same kind: types 2 and 10 are
    // both true_colour.
    Kind kind() const { return static_cast<Kind>(image_type & ~run_length_bit); }
};

// Rounds up to whole bytes, so 15 bits take 2.
constexpr int bytes_for(int bits) { return (bits + 7) / 8; }
constexpr bool is_colour_depth(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// The header of a file that is too short is all zero.
TargaHeader read_header(FileStream& stream) {
    ByteReader in = stream.read_record(header_size, ByteOrder::little);
    TargaHeader header;
    header.id_length = in.u8();
    header.has_map = in.u8() != 0;
    header.image_type = in.u8();
    header.first_map_entry = in.u16();
    header.map_length = in.u16();
    header.map_entry_bits = in.u8();
    in.skip(4);  // the origin
    header.size.width = in.u16();
    header.size.height = in.u16();
    header.depth = in.u8();
    header.descriptor = in.u8();
    return header;
}

Result<void> check_header(const TargaHeader& header) {
    const Kind kind = header.kind();
    // An image type of 0 fails here, and with it the all-zero header of a file that is too short.
    if (kind < Kind::mapped || kind > Kind::grey) return refusal(Message::bad_targa, Reason::no_header);
    if (Result<void> sized = check_image_size(header.size, Message::bad_targa, smallest_side); !sized) return sized;
    if (kind == Kind::true_colour ? !is_colour_depth(header.depth) : header.depth != 8 && header.depth != 16) {
        return refusal(Message::bad_targa, Reason::bits_per_pixel, header.depth);
    }
    const bool stores_map = header.has_map && header.map_length > 0;
    // Only a mapped picture needs a map, but a map stored with another kind must have a known
    // entry size too, as it has to be read past to reach the pixels.
    const bool map_fits = stores_map ? is_colour_depth(header.map_entry_bits) : kind != Kind::mapped;
    if (!map_fits || header.map_length > longest_map || header.map_entry_bits > 32) {
        return refusal(Message::bad_targa, Reason::bad_colour_table);
    }
    return {};
}

// Of 2, 3 or 4 bytes. The fourth, alpha, becomes the mask byte.
Pixel stored_colour(const uint8_t* bytes, int size) {
    if (size > 2) return make_pixel(bytes[2], bytes[1], bytes[0], size == 4 ? bytes[3] : 255);
    const int value = bytes[1] << 8 | bytes[0];
    // Five bits a colour, moved to the top of a byte: 31 becomes 248. The top bit of the 16 is
    // ignored.
    return make_pixel((value >> 10 & 31) << 3, (value >> 5 & 31) << 3, (value & 31) << 3, 255);
}

// This must run for every kind of picture, since it also moves the stream past a map that the
// pixels do not use.
std::vector<Pixel> read_colour_map(FileStream& stream, const TargaHeader& header) {
    std::vector<Pixel> map;
    if (!header.has_map) return map;
    const int size = bytes_for(header.map_entry_bits);
    const ByteSpan stored = stream.read(header.map_length * size);
    // A map entry's alpha is overwritten by the unselected mask. The step can be 0 only for a map
    // without entries, which the loop never enters.
    for (size_t at = 0; at < stored.size(); at += size) map.push_back(unselected(stored_colour(&stored[at], size)));
    return map;
}

// A packet may reach from one row into the next.
class PacketReader {
public:
    PacketReader(FileStream& stream, const TargaHeader& header)
        : stream_(stream),
          coded_(header.image_type & run_length_bit),
          pixel_size_(bytes_for(header.depth)),
          row_size_(header.size.width * pixel_size_) {}

    // The bytes returned hold only until the next call. For a coded file there may be more of them
    // than a row needs, the rest belonging to the next row.
    ByteSpan next_row() {
        if (!coded_) return stream_.read(row_size_);
        // Drops the row handed out by the call before. On the first call the buffer is empty, and
        // the minimum keeps the erase within it.
        unpacked_.erase(unpacked_.begin(), unpacked_.begin() + std::min(row_size_, unpacked_.size()));
        while (unpacked_.size() < row_size_ && stream_.ok()) unpack_packet();
        return unpacked_;
    }

private:
    void unpack_packet() {
        const int head = stream_.read_byte();
        // The low seven bits hold the count less one: 0x82 starts a run of 3 equal pixels, 0x02 a
        // packet of 3 separate ones.
        const int count = (head & ~run_packet_bit) + 1;
        const bool is_run = head & run_packet_bit;
        const ByteSpan stored = stream_.read(is_run ? pixel_size_ : count * pixel_size_);
        // A run stores a single pixel, which is appended count times; the pixels of any other
        // packet are appended in one go.
        for (int i = 0; i < (is_run ? count : 1); ++i) unpacked_.insert(unpacked_.end(), stored.begin(), stored.end());
    }

    FileStream& stream_;
    bool coded_;
    int pixel_size_;
    size_t row_size_;
    Bytes unpacked_;  // the current row, and what its last packet left over
};

Pixel stored_pixel(const uint8_t* bytes, const TargaHeader& header, std::span<const Pixel> map) {
    if (header.kind() == Kind::true_colour) return stored_colour(bytes, bytes_for(header.depth));
    // Of a grey pixel of 16 bits only the first byte is used.
    if (header.kind() == Kind::grey) return unselected(grey_pixel(bytes[0]));
    // The map holds entries from first_map_entry on: if that is 16, a stored value of 20 means
    // map[4]. Values before or after the stored entries become black.
    const int index = (header.depth == 16 ? bytes[1] << 8 | bytes[0] : bytes[0]) - header.first_map_entry;
    return index >= 0 && index < std::ssize(map) ? map[index] : unselected(black_pixel);
}

}  // namespace

// The size is passed on unchecked, and is 0 x 0 for a file shorter than the header.
ImageSize targa_get_image_size(DataFork& file) {
    FileStream stream(file);
    return read_header(stream).size;
}

ReadResult read_targa(const ReadJob& job) {
    FileStream stream(job.file);
    const TargaHeader header = read_header(stream);
    if (const Result<void> checked = check_header(header); !checked) return checked.failure();
    stream.skip(header.id_length);
    const std::vector<Pixel> map = read_colour_map(stream, header);

    PacketReader packets(stream, header);
    const auto decode_row = [&](std::span<Pixel> row) -> Result<void> {
        const ByteSpan stored = packets.next_row();
        // A short read has to be caught before the loop below indexes the stored bytes.
        if (!stream.ok()) return Message::cannot_read_file;
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = stored_pixel(&stored[x * bytes_for(header.depth)], header, map);
        // Rows stored from right to left are turned round here, while the vertical order is left
        // to read_rows.
        if (header.descriptor & right_to_left_bit) std::reverse(row.begin(), row.end());
        return {};
    };
    const RowOrder order = header.descriptor & top_first_bit ? RowOrder::top_first : RowOrder::bottom_first;
    ReadResult doc = read_rows(header.size, order, Message::reading_targa, job.progress, decode_row);
    // Past the header check, a depth of 32 occurs only in true colour, where the fourth byte of
    // each pixel has supplied the mask.
    if (doc) (*doc)->mask_full_rebuild = header.depth == 32;
    return doc;
}

}  // namespace velloro

// Photoshop files: the merged picture of a grey, RGB or multichannel file of 8 bits, and one extra channel as the mask.
#include <numeric>

#include "base/file_types.h"
#include "base/pack_bits.h"
#include "engine/files/readers.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int header_size = 26;
constexpr int resolution_resource = 1005;
constexpr int per_centimetre_unit = 2;

enum class ColourMode { bitmap, grey, indexed, rgb, cmyk, multichannel = 7, duotone, lab };
enum class Compression { raw, pack_bits };

struct PsdHeader {
    int channels = 0;
    ImageSize size;
    int depth = 0;
    ColourMode mode{};

    // Grey and multichannel files count one colour channel, so a second channel in them serves as
    // the mask.
    int colour_channels() const { return mode == ColourMode::rgb ? 3 : 1; }
};

// The record holds pixels per inch whatever its unit, which only says how the writer shows the value.
struct Resolution {
    Fixed dots = to_fixed(72);
    int unit = 1;
};

// Each channel has a stream of its own, because the file stores whole channels one after another
// while the document is filled row by row.
struct Channel {
    FileStream stream;
    std::vector<uint16_t> packed_sizes;  // of its rows; none when they are raw
    Bytes row;
};

Result<PsdHeader> read_header(FileStream& stream) {
    ByteReader in = stream.read_record(header_size);
    if (in.u32() != FileType::psd || in.u16() != 1) return refusal(Message::bad_psd, Reason::no_header);
    PsdHeader header;
    in.skip(6);
    header.channels = in.u16();
    header.size.height = in.u32();
    header.size.width = in.u32();
    header.depth = in.u16();
    header.mode = static_cast<ColourMode>(in.u16());
    return header;
}

Result<void> check_header(const PsdHeader& header) {
    // The size comes first, since the code after this check multiplies the sides and allocates by
    // them.
    if (Result<void> sized = check_image_size(header.size, Message::bad_psd); !sized) return sized;
    const auto refuse = [](TextId reason, int number = 0) { return refusal(Message::unsupported_psd, reason, number); };
    switch (header.mode) {
    case ColourMode::grey:
    case ColourMode::rgb:
    case ColourMode::multichannel: break;
    case ColourMode::bitmap: return refuse(Reason::bits_per_sample, 1);
    case ColourMode::indexed: return refuse(Reason::indexed);
    case ColourMode::cmyk: return refuse(Reason::cmyk);
    case ColourMode::lab: return refuse(Reason::lab);
    // Duotone ends here along with values that the enumeration lacks; the message gets the number,
    // 8 for duotone.
    default: return refuse(Reason::colour_model, static_cast<int>(header.mode));
    }
    if (header.depth != 8) return refuse(Reason::bits_per_sample, header.depth);
    if (header.channels < header.colour_channels()) return refuse(Reason::channels, header.channels);
    return {};
}

// A section is a length of four bytes followed by that many bytes.
void skip_section(FileStream& stream) { stream.skip(stream.read_record(4).u32()); }

// Walks the section of image resources, to its end.
Resolution find_resolution(FileStream& stream) {
    const int64_t length = stream.read_record(4).u32();
    const int64_t end = stream.tell() + length;
    Resolution resolution;
    // A copy walks the blocks while the stream itself waits at the start of the section. The skip
    // at the end therefore goes by the section's stated length, whatever the blocks inside it
    // claim.
    FileStream blocks = stream;
    while (blocks.ok() && blocks.tell() < end) {
        const OSType signature = blocks.read_record(4).u32();
        const int id = blocks.read_record(2).u16();
        // The length byte and the name together take an even number of bytes: names of 4 and of 5
        // letters both skip 5 bytes after the length, and an empty name skips 1.
        blocks.skip(blocks.read_byte() | 1);  // the name, padded to an even length
        const int64_t size = blocks.read_record(4).u32();
        if (signature == os_type("8BIM") && id == resolution_resource && size >= 6) {
            // Peeking does not move the stream, so the skip below still counts from the start of
            // the block's data.
            ByteReader record(blocks.peek(6));
            const Fixed dots = record.i32();
            // A value below 1 dot per inch falls back to 72.
            resolution = {dots >= fixed_one ? dots : to_fixed(72), record.u16() == per_centimetre_unit ? 2 : 1};
        }
        blocks.skip(size + size % 2);
    }
    stream.skip(length);
    return resolution;
}

// A stream at the first row of each channel that is used. The rest of the file's channels come after them.
std::vector<Channel> open_channels(DataFork& file, FileStream& stream, const PsdHeader& header,
                                   Compression compression) {
    const bool packed = compression == Compression::pack_bits;
    // The table of row sizes covers all channels of the file, used or not, at two bytes a row: 4
    // channels of 100 rows put the first pixel data 800 bytes further on.
    int64_t start = stream.tell() + (packed ? header.channels * header.size.height * 2 : 0);
    std::vector<Channel> channels;
    // At most one channel beyond the colours is opened: an RGB file of 5 channels gives 4, a grey
    // one of 2 gives both.
    while (std::ssize(channels) < std::min(header.channels, header.colour_channels() + 1)) {
        std::vector<uint16_t> sizes(packed ? header.size.height : 0);
        // The sizes are stored channel by channel, so this loop must run in channel order; the
        // stream moves on through the table with each pass.
        for (uint16_t& size : sizes) size = stream.read_record(2).u16();
        channels.push_back({FileStream(file, start), sizes, Bytes(header.size.width)});
        start +=
            packed ? std::accumulate(sizes.begin(), sizes.end(), int64_t{0}) : header.size.height * header.size.width;
    }
    return channels;
}

// Rows must be asked for in order from 0, since the channel's stream only moves forward and y
// merely picks the packed size.
Result<void> read_channel_row(Channel& channel, int y) {
    // A checked picture has at least one row, so an empty table can only mean raw data.
    const bool raw = channel.packed_sizes.empty();
    const ByteSpan stored = channel.stream.read(raw ? channel.row.size() : channel.packed_sizes[y]);
    if (!channel.stream.ok()) return Message::cannot_read_file;
    if (raw) {
        std::copy(stored.begin(), stored.end(), channel.row.begin());
    } else if (!UnpackBits(stored, channel.row)) {
        return refusal(Message::bad_psd, Reason::damaged_pixels);
    }
    return {};
}

}  // namespace

// Only the header's signature and version are checked here, so a file that the reader refuses for
// its colour mode or depth still reports its size.
ImageSize psd_get_image_size(DataFork& file) {
    FileStream stream(file);
    const Result<PsdHeader> header = read_header(stream);
    return header ? header->size : ImageSize{};
}

ReadResult psd_read_file(const ReadJob& job) {
    FileStream stream(job.file);
    const Result<PsdHeader> header = read_header(stream);
    if (!header) return header.failure();
    if (const Result<void> checked = check_header(*header); !checked) return checked.failure();

    skip_section(stream);  // the colour mode's data
    const Resolution resolution = find_resolution(stream);
    skip_section(stream);  // the layers
    const auto compression = static_cast<Compression>(stream.read_record(2).u16());
    if (!stream.ok()) return refusal(Message::bad_psd, Reason::cut_short);
    // The value was read unsigned, so this one comparison leaves just raw and PackBits.
    if (compression > Compression::pack_bits) return Message::psd_compression;

    std::vector<Channel> channels = open_channels(job.file, stream, *header, compression);
    if (!stream.ok()) return Message::cannot_read_file;
    const int colours = header->colour_channels();
    // With one colour, both remainders are 0 and all three planes show channel 0, which makes
    // grey; with three they are 1 and 2. The planes refer to the row buffers of the channels,
    // which are refilled in place, so neither the buffers nor the vector may be resized from here
    // on.
    PlanarRow planes{channels[0].row, channels[1 % colours].row, channels[2 % colours].row};
    if (std::ssize(channels) > colours) planes.masks = channels[colours].row;

    // The decoder is not told which row is wanted, so it counts its own calls. That agrees with
    // the file because read_rows asks for each row once, in the file's order.
    const auto decode_row = [&, y = 0](std::span<Pixel> row) mutable -> Result<void> {
        for (Channel& channel : channels) {
            if (Result<void> read = read_channel_row(channel, y); !read) return read;
        }
        pixels_from_planes(planes, row);
        ++y;
        return {};
    };
    ReadResult doc = read_rows(header->size, RowOrder::top_first, Message::reading_psd, job.progress, decode_row);
    if (!doc) return doc;
    (*doc)->resolution = static_cast<float>(fixed_to_real(resolution.dots));
    (*doc)->resolution_unit = (*doc)->source_resolution_unit = resolution.unit;
    (*doc)->mask_full_rebuild = true;
    return doc;
}

}  // namespace velloro

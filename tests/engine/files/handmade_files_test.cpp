// BMP, PCX, Targa, Photoshop and PICT files made by hand: rare variants, and damage.
#include <gmock/gmock.h>

#include "reading.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

using testing::Each;
using testing::ElementsAre;

Bytes sample(const char* name) { return contents_of(test_data("pictures") / name); }

// Two rows of four pixels. The header's palette holds red and green.
Bytes pcx_file(int version, int bits, int planes, int bytes_per_line, const Bytes& data) {
    // The corner coordinates are inclusive, so 3 and 1 mean four columns and two rows. Only low
    // bytes are set.
    const Bytes header = patched(Bytes(128), 0, {10, uint8_t(version), 1, uint8_t(bits), 0, 0, 0, 0, 3, 0, 1});
    // The palette starts at byte 16; planes and bytes per line are at 65 and 66. The data follows
    // the 128 bytes directly.
    return patched(patched(header, 16, {255, 0, 0, 0, 255, 0}), 65, {uint8_t(planes), uint8_t(bytes_per_line)}) + data;
}

// 5 x 5 pixels. A colour map has two entries, numbered from 1.
Bytes targa_file(int type, int depth, int descriptor, const Bytes& data, int map_bits = 0) {
    // This flag also serves as the number of the first entry, and doubled as the count. The
    // entries themselves must come first in the data.
    const uint8_t mapped = map_bits > 0;
    return Bytes{0,
                 mapped,
                 uint8_t(type),
                 mapped,
                 0,
                 uint8_t(2 * mapped),
                 0,
                 uint8_t(map_bits),
                 0,
                 0,
                 0,
                 0,
                 5,
                 0,
                 5,
                 0,
                 uint8_t(depth),
                 uint8_t(descriptor)} +
           data;
}

// One row of two pixels.
Bytes psd_file(int mode, int channels, const Bytes& resources, int compression, const Bytes& data) {
    ByteWriter out;
    out.u32(FileType::psd);
    // Version, three reserved words, channels, height and width as two words each, depth, mode,
    // and an empty colour table's length.
    for (const int field : {1, 0, 0, 0, channels, 0, 1, 0, 2, 8, mode, 0, 0}) out.u16(field);
    out.u32(resources.size());
    out.bytes(resources);
    // The length of an empty layer section.
    out.zeros(4);
    out.u16(compression);
    return out.take() + data;
}

TEST(Pcx, RunsCarryOverAndMissingColoursAreBlack) {
    // 0xC0 is a run of none, so the 9 vanishes. 200 - 128 = 72 is a plain byte and an index
    // outside the palette, hence black. The run of six then ends the first row with two pixels and
    // fills the second with four.
    const ReadResult read = read_bytes(FileType::pcx, pcx_file(5, 8, 1, 4, {0xC0, 9, 200 - 128, 0xC1, 0, 0xC6, 1}));
    EXPECT_THAT(row_of(read, 0, 4), ElementsAre(0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00));
    EXPECT_THAT(row_of(read, 1, 4), Each(0xFF00FF00));
}

TEST(Pcx, VersionThreeHasFixedColours) {
    // Each byte is one plane, its high bits being the four pixels: 1001, 0101 and 0011. Read
    // downwards they give the indices 1, 2, 4 and 7. The header's red and green must be ignored.
    EXPECT_THAT(row_of(read_bytes(FileType::pcx, pcx_file(3, 1, 3, 1, {0x90, 0x50, 0x30, 0, 0, 0})), 0, 4),
                ElementsAre(0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF));
    // With 8 bits the index is itself the grey level: 77 is 0x4D.
    EXPECT_THAT(row_of(read_bytes(FileType::pcx, pcx_file(3, 8, 1, 4, {0xC8, 77})), 0, 4), Each(0xFF4D4D4D));
}

TEST(Targa, PacketsCrossRowsAndRowsRunEitherWay) {
    const Bytes data{0x00, 1, 0xFF, 0x86, 2, 0xFF, 0xFF, 3, 0xFF};  // grey with alpha: 1, seven of 2, and 3 to the end
    const ReadResult upwards = read_bytes(FileType::targa, targa_file(11, 16, 0, data));
    // Rows run upwards, so row 3 is the second in the file and holds pixels 5 to 9. Pixels 1 to 7
    // are 2, which leaves three of them here. The last packet promises 128 pixels where only 17
    // are left.
    EXPECT_THAT(row_of(upwards, 3, 4), ElementsAre(0xFF020202, 0xFF020202, 0xFF020202, 0xFF030303));
    const ReadResult mirrored = read_bytes(FileType::targa, targa_file(11, 16, 0x30, data));
    // 0x30 means top row first and right to left, which puts the file's first pixel at the right
    // end of row 0.
    EXPECT_EQ(row_of(mirrored, 0, 5).back(), 0xFF010101);
}

TEST(Targa, FiveBitColoursAndIndicesOutsideTheMap) {
    // Two little-endian entries, 0x7C00 and 0x03FF. A full five bits become 0xF8, not 0xFF.
    const Bytes map{0x00, 0x7C, 0xFF, 0x03};
    EXPECT_THAT(
        row_of(read_bytes(FileType::targa, targa_file(1, 8, 0x20, map + Bytes{0, 1, 2, 3} + Bytes(21), 16)), 0, 4),
        ElementsAre(0xFF000000, 0xFFF80000, 0xFF00F8F8, 0xFF000000));
}

TEST(Psd, FourthChannelIsTheMaskAndTheFifthIsSkipped) {
    // Packed sizes of the five channel rows, two bytes each. Below, 0xFF repeats the next byte
    // twice, and 1 announces two plain bytes.
    const Bytes sizes{0, 2, 0, 3, 0, 2, 0, 2, 0, 2};
    const Bytes rows{0xFF, 1, 1, 2, 3, 0xFF, 4, 0xFF, 5, 0xFF, 6};
    EXPECT_THAT(row_of(read_bytes(FileType::psd, psd_file(3, 5, {}, 1, sizes + rows)), 0, 2),
                ElementsAre(0x05010204, 0x05010304));
}

TEST(Psd, ResolutionIsFoundBehindNamedAndLargeResources) {
    // The name's length and two letters take 3 bytes and are padded to 4. The size 0x10001 needs
    // more than 16 bits, and being odd it is padded to 0x10002.
    const Bytes named = Bytes{'8', 'B', 'I', 'M', 7, 0, 2, 'a', 'b', 0, 0, 1, 0, 1} + Bytes(0x10002);
    // 100 is a 16.16 fixed-point number. The ten zeros fill up the declared 16 bytes.
    const Bytes resolution = Bytes{'8', 'B', 'I', 'M', 3, 0xED, 0, 0, 0, 0, 0, 16, 0, 100, 0, 0, 0, 2} + Bytes(10);
    const ReadResult read = read_bytes(FileType::psd, psd_file(7, 2, named + resolution, 0, {1, 2, 3, 4}));
    ASSERT_THAT(row_of(read, 0, 2), ElementsAre(0x03010101, 0x04020202));
    EXPECT_FLOAT_EQ((*read)->resolution, 100);  // per inch; unit 2 only shows it per centimetre
    EXPECT_EQ((*read)->resolution_unit, 2);
}

TEST(HandmadeFiles, Refusals) {
    const Bytes pict = Bytes(512) + encode_picture(varied_image(4, 4).pixmap());
    // Several values look harmless if cut to 16 bits: width 65541 would become 5 and height 65537
    // would become 1. In the run beyond the row, 0xF0 asks for 17 copies where the row has two
    // pixels. The huge BMP has an acceptable header, 12288 x 12288, and fails for want of data.
    const struct {
        const char* what;
        OSType type;
        Bytes file;
        int error;
    } cases[] = {
        {"width 65541", FileType::bmp, patched(sample("colour.bmp"), 18, {5, 0, 1, 0}), 144},
        {"top down", FileType::bmp, patched(sample("colour.bmp"), 22, {0xF0, 0xFF, 0xFF, 0xFF}), 144},
        {"huge", FileType::bmp, patched(sample("colour.bmp"), 18, {0, 0x30, 0, 0, 0, 0x30}), 19},
        {"3 bits", FileType::pcx, pcx_file(5, 3, 1, 4, Bytes(8)), 145},
        {"4 bits in 2 planes", FileType::pcx, pcx_file(5, 4, 2, 4, Bytes(16)), 145},
        {"lines shorter than rows", FileType::pcx, pcx_file(5, 8, 1, 3, Bytes(8)), 145},
        {"type 0", FileType::targa, targa_file(0, 24, 0, Bytes(75)), 146},
        {"type 8", FileType::targa, targa_file(8, 24, 0, Bytes(75)), 146},
        {"8-bit true colour", FileType::targa, targa_file(2, 8, 0, Bytes(75)), 146},
        {"no map", FileType::targa, targa_file(1, 8, 0, Bytes(75)), 146},
        {"odd map entries", FileType::targa, targa_file(1, 8, 0, Bytes(75), 9), 146},
        {"RGB of two channels", FileType::psd, psd_file(3, 2, {}, 0, Bytes(6)), 33},
        {"ZIP", FileType::psd, psd_file(1, 1, {}, 2, Bytes(6)), 209},
        {"run beyond the row", FileType::psd, psd_file(1, 1, {}, 1, {0, 2, 0xF0, 1}), 31},
        {"height 65537", FileType::psd, patched(psd_file(1, 1, {}, 0, Bytes(2)), 14, {0, 1}), 31},
        {"frame beyond 16 bits", FileType::pict, patched(pict, 512 + 28, {0x80, 0, 0, 0, 0x70, 0}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(read_bytes(c.type, c.file)), c.error) << c.what;
}

TEST(HandmadeFiles, APictFrameFarBeyondWhatItsFileCanDrawIsCalledTooLarge) {
    const Bytes pict = Bytes(512) + encode_picture(varied_image(4, 4).pixmap());
    // Sets the far corner to 0x7000 = 28672 both ways, which still fits a signed 16-bit number; so
    // the refusal comes from the size of the file.
    const ReadResult read = read_bytes(FileType::pict, patched(pict, 512 + 32, {0x70, 0, 0x70, 0}));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().message, OpenText::pict_too_large);
    EXPECT_EQ(read.failure().detail, "28672\u00A0×\u00A028672");  // that stay on one line
}

TEST(FileStream, ReadsAcrossRefillsAndEndsOutsideTheFile) {
    Bytes bytes(200'000);
    // The period of 251 shares no factor with a power of two, so data from a wrongly placed buffer
    // of such a size would not match.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 251;
    MemoryFork file(bytes);
    FileStream stream(file);
    // The reads go forwards, back by a byte before an earlier start, and up to the exact end of
    // the file.
    for (const auto& [offset, count] : {std::pair{0, 10}, {61'000, 130'000}, {60'999, 5}, {199'990, 10}}) {
        stream.seek(offset);
        EXPECT_TRUE(std::ranges::equal(stream.read(count), ByteSpan(bytes).subspan(offset, count))) << offset;
        EXPECT_EQ(stream.tell(), offset + count);
    }
    for (const int offset : {-1, 199'999, 300'000}) {
        stream.seek(offset);
        // Seeking outside the file is no error by itself, and it clears the one left by the
        // previous round's read.
        EXPECT_TRUE(stream.ok());
        // At 199,999 one byte remains, but a read that cannot be met in full returns nothing.
        EXPECT_TRUE(stream.read(2).empty() && !stream.ok()) << offset;
    }
}

TEST(ReadImage, ReportsAReadErrorEvenWhereTheReaderForgivesMissingData) {
    // Delivers all its bytes and still reports a failure, so the 19 can only come from asking
    // failed() after the picture itself was read without trouble.
    struct FailingFork : MemoryFork {
        using MemoryFork::MemoryFork;
        bool failed() const override { return true; }
    };
    const Bytes pict = Bytes(512) + encode_picture(varied_image(4, 4).pixmap());
    FailingFork file(pict);
    EXPECT_EQ(error_of(read_image(*find_image_format(FileType::pict), {file})), 19);
}

}  // namespace
}  // namespace velloro

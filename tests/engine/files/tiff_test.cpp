// TIFF files made by hand: the variants that no tool here writes, and damage.
#include <gmock/gmock.h>
#include <map>

#include "reading.h"

namespace velloro {
namespace {

using testing::ElementsAre;
using Tags = std::map<int, std::vector<uint32_t>>;

constexpr int width = 256, length = 257, bits = 258, compression = 259, photometric = 262, offsets = 273, samples = 277,
              rows_per_strip = 278, byte_counts = 279, resolution = 282, planar = 284, predictor = 317;

// The data lies at offset 8. Unless the tags say otherwise it is 4 x 1 grey pixels; a tag without values is left out.
Bytes tiff_file(Tags tags, const Bytes& data, bool looping = false) {
    // Inserting does not replace what is there, so the values of the test win over these defaults.
    // Empty tags go only afterwards; otherwise the default would come back for a tag that is to be
    // missing.
    tags.insert({{width, {4}}, {length, {1}}, {bits, {8}}, {photometric, {1}}, {offsets, {8}}});
    std::erase_if(tags, [](const auto& tag) { return tag.second.empty(); });
    const size_t directory = 8 + data.size();
    ByteWriter out, arrays;
    out.bytes(Bytes{'M', 'M', 0, 42});
    out.u32(directory);
    out.bytes(data);
    // The map hands out the tags in ascending order, as TIFF demands.
    out.u16(tags.size());
    for (const auto& [tag, values] : tags) {
        out.u16(tag);
        out.u16(tag == resolution ? 5 : 4);
        // A resolution is one fraction of type 5, although it is given here as two numbers.
        out.u32(tag == resolution ? 1 : values.size());
        // A single value stands in the entry itself. Longer ones lie behind the directory, which
        // takes 2 bytes for the count, 12 for each tag and 4 for the link to the next one, hence
        // the 6.
        out.u32(values.size() == 1 ? values[0] : directory + 6 + 12 * tags.size() + arrays.size());
        // A single value is added here too, where nothing refers to it. Later places are still
        // right, because they are taken from the size reached so far.
        for (const uint32_t value : values) arrays.u32(value);
    }
    // Looping makes the directory its own successor.
    out.u32(looping ? directory : 0);
    return out.take() + arrays.take();
}

ReadResult read_tiff(const Tags& tags, const Bytes& data) { return read_bytes(FileType::tiff, tiff_file(tags, data)); }

std::vector<int> greys(const Tags& tags, const Bytes& data) {
    const PixelImage image = pixels_of(read_tiff(tags, data));
    std::vector<int> levels;
    for (const Pixel pixel : image.pixels()) levels.push_back(blue_of(pixel));
    return levels;
}

// Packs codes of 9 bits with the highest bit first. The width never grows, so this suits only
// lists too short to need 10 bits.
Bytes lzw_codes(const std::vector<int>& codes) {
    Bytes data((codes.size() * 9 + 7) / 8);
    for (size_t bit = 0; bit < codes.size() * 9; ++bit)
        data[bit / 8] |= (codes[bit / 9] >> (8 - bit % 9) & 1) << (7 - bit % 8);
    return data;
}

TEST(Tiff, ShallowGreys) {
    // Four bits are multiplied by 16, so 15 gives 240 and not 255. The last half byte fills up the
    // row and is ignored.
    EXPECT_THAT(greys({{bits, {4}}, {width, {3}}}, {0x0F, 0x7A}), ElementsAre(0, 240, 112));
    // With photometric 0 the sample is inverted before it is scaled: 15 - 7 is 8, which gives 128.
    EXPECT_THAT(greys({{bits, {4}}, {width, {3}}, {photometric, {0}}}, {0x0F, 0x7A}), ElementsAre(240, 0, 128));
    // Samples run across the byte borders: 63, 1, 32 and 0, each times 4.
    EXPECT_THAT(greys({{bits, {6}}}, {0b11111100, 0b00011000, 0b00000000}), ElementsAre(252, 4, 128, 0));
}

TEST(Tiff, ThunderScan) {
    // Row 1: the value 5, twice more, +1 skip -1, then +3 -3. Row 2 starts from 0 again: +2 skip, and six more.
    const Bytes data{0xC5, 0x02, 0b01'01'10'11, 0b10'011'101, 0b10'010'100, 0x06};
    EXPECT_THAT(greys({{bits, {4}}, {width, {7}}, {length, {2}}, {compression, {32809}}}, data),
                ElementsAre(80, 80, 80, 96, 80, 128, 80, 32, 32, 32, 32, 32, 32, 32));
}

// Netpbm's fax coder writes the same codes, with ends of line around them. Each row is given a strip of its own, which
// starts on the byte after an end of line.
TEST(Tiff, ModifiedHuffmanRunsOfEveryLength) {
    PixelImage image(5400, 64 + 41, white_pixel);
    for (int y = 0; y < image.height(); ++y) {
        // Rows 0 to 63 have runs of 0 to 63 pixels; the others go from 65 to 2625 in steps of 64,
        // so each needs a code for the multiple of 64 and one for the rest.
        const int run = y < 64 ? y : (y - 63) * 64 + 1;
        // A white run of the same length comes first, so every length is tried in both colours.
        // The longest pair takes 5250 of the 5400 columns.
        std::fill_n(&image.at(run, y), run, black_pixel);
    }
    const ScratchFolder folder;
    folder.write("runs.ppm", encode_ppm(image));
    run_in(folder, "magick runs.ppm pbm:- | pbmtog3 -nofixedwidth -align8 >runs.g3");
    const Bytes fax = contents_of(folder / "runs.g3");

    std::vector<uint32_t> starts;
    for (size_t i = 1; i < fax.size() && std::ssize(starts) < image.height(); ++i) {
        // An end of line is eleven zeros and a 1. Aligned to bytes, that is a byte of 1 after a
        // byte whose low four bits are zero. The 8 is added because the data starts there in the
        // finished file.
        if (fax[i] == 1 && (fax[i - 1] & 0x0F) == 0) starts.push_back(8 + i + 1);
    }
    const Tags tags{{width, {5400}},    {length, {105}},   {bits, {1}},           {photometric, {0}},
                    {compression, {2}}, {offsets, starts}, {rows_per_strip, {1}}, {byte_counts, std::vector(105, 40u)}};
    EXPECT_TRUE(same_colours(pixels_of(read_tiff(tags, fax)), image));

    // Within a strip each row starts on a byte: white 1, black 3; then white 4.
    EXPECT_THAT(greys({{bits, {1}}, {length, {2}}, {compression, {2}}}, {0b000111'10, 0b1011'0000}),
                ElementsAre(0, 255, 255, 255, 0, 0, 0, 0));
}

TEST(Tiff, LzwCodeThatIsStillBeingMade) {
    // After the clear code and the 7, code 258 is the very one being made. It stands for the last
    // string and its first byte again, so 7 7, and with the first 7 that makes three.
    EXPECT_THAT(greys({{compression, {5}}}, lzw_codes({256, 7, 258, 9, 257})), ElementsAre(7, 7, 7, 9));
}

TEST(Tiff, ResolutionIsAWholeQuotient) {
    // 601 / 2 is cut to 300 before the change from centimetres to inches: 300 * 2.54 is 762.
    EXPECT_FLOAT_EQ((*read_tiff({{resolution, {601, 2}}, {296, {3}}}, Bytes(4)))->resolution, 762);
    // A divisor of 0 falls back to 72.
    EXPECT_FLOAT_EQ((*read_tiff({{resolution, {300, 0}}}, Bytes(4)))->resolution, 72);
}

TEST(Tiff, Refusals) {
    // Each case changes as little as possible in a picture of 4 by 1. "LZW too long" would give
    // five pixels, since 258 stands for the string 1 2. In "LZW code not yet made" the next code
    // to be made is 258, so 259 is out of reach. The PackBits byte 0xF0 asks for 17 copies in a
    // row of 4.
    const struct {
        const char* what;
        Tags tags;
        Bytes data;
        int error;
    } cases[] = {
        {"only a thumbnail", {{254, {1}}}, Bytes(4), 36},
        {"too wide", {{width, {65541}}}, Bytes(4), 40},
        {"no width", {{width, {}}}, Bytes(4), 42},
        {"no strips", {{offsets, {}}}, Bytes(4), 42},
        {"strips of no rows", {{rows_per_strip, {0}}}, Bytes(4), 42},
        {"too few strips", {{length, {3}}, {rows_per_strip, {1}}, {offsets, {8, 12}}}, Bytes(12), 42},
        {"strip beyond the file", {{offsets, {0x80000000}}}, Bytes(4), 42},
        {"huge picture in a tiny file", {{width, {12000}}, {length, {12000}}}, Bytes(4), 42},
        {"no colour map", {{photometric, {3}}}, Bytes(4), 42},
        {"planar grey", {{planar, {2}}}, Bytes(4), 39},
        {"no samples", {{samples, {0}}}, Bytes(4), 38},
        {"private compression", {{compression, {32865}}}, Bytes(4), 41},
        {"predictor on bits", {{compression, {5}}, {predictor, {2}}, {bits, {1}}}, lzw_codes({256, 1, 257}), 37},
        {"LZW without a clear code", {{compression, {5}}}, lzw_codes({1, 2, 3, 4, 257}), 42},
        {"LZW ends short", {{compression, {5}}}, lzw_codes({256, 1, 2, 257}), 42},
        {"LZW too long", {{compression, {5}}}, lzw_codes({256, 1, 2, 3, 258, 257}), 42},
        {"LZW code not yet made", {{compression, {5}}}, lzw_codes({256, 1, 259, 3, 257}), 42},
        {"LZW string after a clear code", {{compression, {5}}}, lzw_codes({256, 258, 2, 3, 257}), 42},
        {"PackBits run beyond the row", {{compression, {32773}}}, {0xF0, 1}, 42},
        {"ThunderScan run beyond the row", {{compression, {32809}}, {bits, {4}}}, {0x3F}, 42},
        {"no CCITT code", {{compression, {2}}, {bits, {1}}}, Bytes(4), 42},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(read_tiff(c.tags, c.data)), c.error) << c.what;
    // The only directory is a thumbnail that links to itself. The reader has to give up with the
    // same error as without the loop, and not go round for ever.
    EXPECT_EQ(error_of(read_bytes(FileType::tiff, tiff_file({{254, {1}}}, Bytes(4), true))), 36) << "looping chain";
}

}  // namespace
}  // namespace velloro

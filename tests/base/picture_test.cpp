/*
 * Builds small PICT files from hexadecimal text, draws them and compares the result, one letter
 * for each pixel. The helpers put the header, frame and end mark around a test's opcodes, so a
 * case lists just what it is about. Drawing starts on grey, which makes untouched pixels visible
 * in the expected text. Further tests cover the extended header with drawing in bands, and encoded
 * pictures read back both by our decoder and by ImageMagick, which must be installed as magick.
 */
#include "base/picture.h"

#include <map>

#include "support/picture_files.h"

namespace velloro {
namespace {

// Pairs of hexadecimal digits; blanks do not count.
Bytes hex(std::string text) {
    // The text is taken by value because the blanks are removed from it. What remains must have an
    // even number of digits, as each pair becomes one byte.
    std::erase(text, ' ');
    Bytes bytes;
    for (size_t i = 0; i < text.size(); i += 2) bytes.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// Both have a frame of 4 x 2 pixels.
const std::string frame = "0000 0000 0002 0004";
// Version 1 has opcodes of one byte: 11 01 gives the version and FF ends the picture.
std::string version_1(const std::string& opcodes) { return "0000" + frame + "1101" + opcodes + "FF"; }
// Version 2 has opcodes of two bytes. The header opcode 0C00 carries 24 bytes, here FFFF and 22
// zeros, which are the 44 digits.
std::string version_2(const std::string& opcodes) {
    return "0000" + frame + "0011 02FF 0C00 FFFF" + std::string(44, '0') + opcodes + "00FF";
}

// The top bit of row_bytes marks a pixel map as opposed to a bitmap, so 8008 means rows of 8
// bytes. The zeros are fields of 14 bytes on each side of the depth and component count.
std::string pixel_map(const std::string& row_bytes, const std::string& pack_type,
                      const std::string& depth_and_components) {
    return row_bytes + frame + "0000" + pack_type + std::string(28, '0') + depth_and_components + std::string(28, '0');
}
// Source and destination are both the whole frame, and mode 0 copies, so nothing is scaled or
// combined.
const std::string copy_all = frame + frame + "0000";
const std::string direct = "009A 000000FF";

// A letter for each pixel, over a ground of grey.
std::string drawn(const std::string& picture, int width = 4, int height = 2) {
    const std::map<Pixel, char> letters{{0x000000, 'K'}, {0xFFFFFF, 'W'}, {0xFF0000, 'R'}, {0x00FF00, 'G'},
                                        {0x0000FF, 'B'}, {0x808080, '.'}, {0x7F7F7F, '!'}};
    PixelImage image(width, height, 0x808080);
    // The pixels are listed even when drawing fails, so a case can also state how much was drawn
    // before the damage: the picture cut short keeps its first row and none of the second.
    std::string text = draw_picture(hex(picture), image.bounds(), image) ? "" : "damaged ";
    for (const Pixel pixel : image.pixels()) text += letters.contains(pixel) ? letters.at(pixel) : '?';
    return text;
}

TEST(Picture, Opcodes) {
    // Rows of two bytes, of which the first four bits are seen, a set bit being black: A000 is
    // 1010 or KWKW, and 3000 is 0011 or WWKK.
    const std::string bitmap = "0002" + frame + frame + frame;
    // A region of 28 bytes. Row 0 turns on at 0 and off at 2; row 1 lists only the changes at 2
    // and 4, which extends it to the full width. This gives KK.. over KKKK.
    const std::string corner = "001C 0000 0000 0002 0004  0000 0000 0002 7FFF 0001 0002 0004 7FFF 7FFF";
    // The stored count is one less than the two entries. They are found by their index and not by
    // their place: 3 is red and 1 is green, and an index that is not listed draws black.
    const std::string red_green = "00000000 0000 0001  0003 FFFF 0000 0000  0001 0000 FFFF 0000";
    // In the packed rows a count byte comes first. In 02 F9D8, F9 repeats D8 eight times; D8 holds
    // the indexes 3, 1, 2, 0 and draws RGKK. In the 16 bit case FD repeats the pixel 7C00 four
    // times, 80 does nothing, and the last 00 pads the data to an even length. With alpha, each
    // row holds all its alpha bytes, then all the red, green and blue ones.
    const struct {
        const char* what;
        std::string picture, pixels;
    } cases[] = {
        {"bitmap", version_1("90" + bitmap + "0000 A000 3000"), "KWKWWWKK"},
        {"in the old colours", version_1("0E 000000CD 0F 00000199 90" + bitmap + "0000 A000 3000"), "RBRBBBRR"},
        {"or", version_1("98" + bitmap + "0001 A000 3000"), "K.K...KK"},
        {"xor", version_1("90" + bitmap + "0002 A000 3000"), "!.!...!!"},
        {"with a mask region", version_1("91" + bitmap + "0000" + corner + "F000 F000"), "KK..KKKK"},
        {"clipped", version_1("01 000A 0000 0001 0001 0003  90" + bitmap + "0000 F000 F000"), ".KK....."},
        {"part of it, stretched", version_1("90 0002" + frame + "0000 0001 0001 0003" + frame + "0000 A000 3000"),
         "WWKKWWKK"},
        {"2 bits, packed",
         version_2("0098" + pixel_map("8008", "0000", "0002 0001") + red_green + copy_all + "02 F9D8 02 F955"),
         "RGKKGGGG"},
        {"16 bits",
         version_2(direct + pixel_map("8008", "0003", "0010 0003") + copy_all + "03 FD7C00  08 FE001F 00 03E0 8080 00"),
         "RRRRBBBG"},
        {"32 bits, unpacked",
         version_2(direct + pixel_map("8010", "0001", "0020 0003") + copy_all + "00FF0000 0000FF00" +
                   std::string(48, '0')),
         "RGKKKKKK"},
        {"without the pad byte",
         version_2(direct + pixel_map("8010", "0002", "0020 0003") + copy_all + "FF0000 0000FF" + std::string(36, '0')),
         "RBKKKKKK"},
        {"with alpha",
         version_2(direct + pixel_map("8010", "0004", "0020 0004") + copy_all + "04 F9FF F900  04 F500 FDFF"),
         "RRRRBBBB"},
        {"painted and inverted", version_2("001A 0000 FFFF 0000 0031 0000 0000 0001 0002 0033 0001 0002 0002 0004"),
         "GG....!!"},
        {"patterned, twice", version_1("0A AA55AA55AA55AA55 32 0000 0000 0002 0003 3C"), "KWK.WKW."},
        {"pixel pattern", version_2("0013 0002 0000000000000000 0000 0000 FFFF 0031" + frame), "BBBBBBBB"},
        {"region", version_1("81" + corner), "KK..KKKK"},
        {"moved origin", version_1("0C 0010 0001 31 0001 0011 0002 0012"), ".K......"},
        {"skipped opcodes",
         version_2("00A1 0064 0003 313131 00  0024 0002 3131  00D0 00000002 3131  0200 31313131  8000 "
                   "8200 00000001 31 00  0028 0000 0000 02 3131 00  0031 0000 0000 0001 0001"),
         "K......."},
        {"cut short", "0000" + frame + "1101 90" + bitmap + "0000 A000 30", "damaged KWKW...."},
        {"rows narrower than the bounds",
         version_2("0090" + pixel_map("8002", "0000", "0008 0001") + red_green + copy_all), "damaged ........"},
        {"run beyond the row",
         version_2("0098" + pixel_map("8008", "0000", "0008 0001") + red_green + copy_all + "02 8101"),
         "damaged ........"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.picture), c.pixels) << c.what;
    // The one black pixel lies in the left half of the lower row. Reduced to 2 x 1 it must still
    // blacken the left pixel and not be lost.
    EXPECT_EQ(drawn(version_1("90" + bitmap + "0000 0000 4000"), 2, 1), "KW") << "reduced";
}

TEST(Picture, ExtendedHeaderGivesTheSizeInPixels) {
    // FFFE marks the extended header. The old frame says 2 x 1, but at 00900000, which is 144 dots
    // per inch, the size in pixels is the 4 x 2 that follows.
    const Bytes picture = hex("0000 0000 0000 0001 0002 0011 02FF 0C00 FFFE 0000 00900000 00900000" + frame +
                              "00000000 0031 0001 0003 0002 0004 00FF");
    EXPECT_EQ(read_picture_header(picture)->bounds, Rect::of_size(4, 2));
    EXPECT_EQ(read_picture_header(picture)->resolution, to_fixed(144));
    PixelImage band(4, 1, white_pixel);
    // The band starts at row 1 of the picture, so the black pixel at row 1, column 3 lands in row
    // 0 of the band.
    EXPECT_TRUE(draw_picture(picture, Rect::of_size(4, 2), band, {1, 0}));
    EXPECT_EQ(band.at(2, 0), white_pixel);
    EXPECT_EQ(band.at(3, 0), black_pixel);
}

TEST(Picture, EncodedPicturesAreReadByOthersAndByUs) {
    const ScratchFolder folder;
    // The format leaves rows under 8 bytes unpacked and uses two-byte counts for rows over 250
    // bytes, so narrow and wide images take different paths.
    for (const int width : {1, 40, 70, 300}) {
        const PixelImage image = varied_image(width, 21);
        Bytes picture = encode_picture(image.pixmap());
        EXPECT_TRUE(same_colours(decode_picture(picture), image)) << width;
        if (width == 1) continue;  // ImageMagick does not know that the shortest rows are not packed
        // A PICT file begins with 512 bytes that are not part of the picture. They are added only
        // after decode_picture has read the bare data.
        picture.insert(picture.begin(), 512, 0);
        folder.write("a.pct", picture);
        run_in(folder, "magick a.pct -depth 8 a.ppm");
        EXPECT_TRUE(same_colours(read_pnm(folder / "a.ppm"), image)) << width;
    }
}

}  // namespace
}  // namespace velloro

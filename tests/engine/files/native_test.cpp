/*
 * Checks the reader of native files in both directions. Pictures from the test encoder must come
 * back the same through every row coding, small grey files built by hand pin down single rules of
 * the format, and patched files must all end in the same error. The last test follows the wet
 * layer of an open document when it takes over the contents of a file.
 */
#include <cmath>
#include <gmock/gmock.h>

#include "reading.h"
#include "support/native_encoder.h"

namespace velloro {
namespace {

using testing::ElementsAre;

ReadResult read_native(const Bytes& file) { return read_bytes(FileType::native, file); }

// One row of grey samples.
Bytes grey_file(int columns, int flags, int levels, const Bytes& row, const Bytes& code_table = {}) {
    ByteWriter out;
    for (const int field : {0, 0, 1, columns, flags, 0, levels}) out.u16(field);
    out.u32(64 + levels + code_table.size());
    out.pad_to(34);
    out.u16(code_table.size() / 4);
    out.pad_to(64 + levels);
    return out.take() + code_table + row;
}

TEST(NativeFiles, EveryRowCodingGivesTheSamePictureAndWetPaint) {
    PixelImage image = varied_image(131, 50);
    // A top byte other than the usual one must survive each coding.
    image.at(3, 4) = 0x40123456;
    const PixelImage wet = varied_image(40, 20);
    const size_t raw_size = encode_native({image, NativeRows::raw, wet}).size();
    for (const NativeRows rows : {NativeRows::raw, NativeRows::raw_chunks, NativeRows::run_length, NativeRows::huffman,
                                  NativeRows::huffman_with_own_table}) {
        SCOPED_TRACE(static_cast<int>(rows));
        const Bytes file = encode_native({image, rows, wet, {10, 20}});
        // Chunks of raw samples save nothing; the three other codings must come out smaller than
        // the raw file, or they were not really used.
        EXPECT_EQ(file.size() < raw_size, rows != NativeRows::raw && rows != NativeRows::raw_chunks);
        const ReadResult read = read_native(file);
        ASSERT_TRUE(pixels_of(read) == image);
        const ImageDoc& doc = **read;
        EXPECT_TRUE(doc.wet_present && doc.wet_holds_paint && doc.mask_full_rebuild);
        // The wet paint is 40 wide and 20 high and starts at row 10, column 20, which gives 30 and
        // 60 for bottom and right.
        EXPECT_EQ(doc.wet_rect, (Rect{10, 20, 30, 60}));
        EXPECT_TRUE(read_pixel_rect(doc.wet_store, doc.wet_rect) == wet);
        EXPECT_EQ(doc.file_row_flag, rows == NativeRows::raw);
    }
}

TEST(NativeFiles, GreyIsInvertedAndSpreadOverItsLevels) {
    // Sample 0 is white and 255 black.
    EXPECT_THAT(row_of(read_native(grey_file(2, 1, 256, {0, 255})), 0, 2), ElementsAre(0xFFFFFFFF, 0xFF000000));
    // With 16 levels a sample counts 17 steps: 14 gives 238, or 0xEE, and inverted 0x11.
    EXPECT_THAT(row_of(read_native(grey_file(3, 1, 16, {15, 0, 14})), 0, 3),
                ElementsAre(0xFF000000, 0xFFFFFFFF, 0xFF111111));
}

TEST(NativeFiles, RunsAreDifferencesFromTheLeft) {
    // The samples are 10, then 1 2 3, then ten times 0.
    const Bytes chunk{2, 10, 0, 12, 0, 2, 1, 2, 3, 1, 9, 0};
    EXPECT_THAT(row_of(read_native(grey_file(14, 0, 256, chunk)), 0, 5),
                ElementsAre(0xFFF5F5F5, 0xFFF4F4F4, 0xFFF2F2F2, 0xFFEFEFEF, 0xFFEFEFEF));
}

TEST(NativeFiles, Resolution) {
    EXPECT_FLOAT_EQ((*read_native(grey_file(1, 1, 256, {0})))->resolution, 72);
    // Flag 4 marks the 100 at offset 30 as dots per centimetre, and 100 * 2.54 is 254 per inch.
    EXPECT_FLOAT_EQ((*read_native(patched(grey_file(1, 1 | 4, 256, {0}), 30, {0, 100})))->resolution, 254);
}

TEST(NativeFiles, DefaultCodeTableIsCompleteAndFavoursSmallDifferences) {
    const std::vector<std::string> codes = default_native_codes();
    double kraft_sum = 0;
    for (const std::string& code : codes) kraft_sum += std::ldexp(1, -static_cast<int>(code.size()));
    // A sum of 1 means that every sequence of bits leads to a code and none is left over. The
    // terms are powers of two, so the comparison is exact.
    EXPECT_EQ(kraft_sum, 1);
    // Differences wrap round in a byte: 255 stands for -1, and 128 is the farthest from 0.
    for (const int sample : {0, 1, 255}) EXPECT_LE(codes[sample].size(), 4u);
    EXPECT_GT(codes[128].size(), 8u);
}

TEST(NativeFiles, DamageIsError17) {
    const Bytes wet = encode_native({varied_image(8, 8), NativeRows::raw, varied_image(4, 4), {2, 2}});
    // Mode 0, first sample 0, length 6, and so 16 bits of codes.
    const Bytes two_bytes_of_bits{0, 0, 0, 6, 0, 0};
    // Each case breaks one rule. The 512 nodes get 4000 more bytes, so that their number is
    // refused and not the length of the file. For the runs, 8 columns leave 7 after the first
    // sample: a count of 7 means 8 samples and is too long, and a count of 5 means 6 and is too
    // short.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"no rows", patched(wet, 4, {0, 0})},
        {"negative width", patched(wet, 6, {0xFF, 0xFF})},
        {"colour type 2", patched(wet, 10, {0, 2})},
        {"wet plane with type 5", patched(wet, 10, {0, 5})},
        {"one level", patched(wet, 12, {0, 1})},
        {"257 levels", patched(wet, 12, {1, 1})},
        {"plane beyond the file", patched(wet, 14, {0xFF})},
        {"512 nodes", patched(wet + Bytes(4000), 34, {2, 0})},
        {"wet rectangle outside", patched(wet, 50, {9, 0})},
        {"wet rectangle inverted", patched(wet, 48, {1, 0})},
        {"wet plane cut short", Bytes(wet.begin(), wet.end() - 1)},
        {"chunk of 5 bytes", grey_file(2, 0, 256, {1, 0, 0, 5, 0, 0})},
        {"chunk above the limit", grey_file(3, 0, 256, {1, 0, 0, 7, 0, 0, 0})},
        {"raw chunk too short", grey_file(8, 0, 256, {1, 0, 0, 6, 0, 0})},
        {"unknown mode", grey_file(3, 0, 256, {3, 0, 0, 6, 0, 0})},
        {"unknown operation", grey_file(8, 0, 256, {2, 0, 0, 7, 2, 6, 0})},
        {"run too long", grey_file(8, 0, 256, {2, 0, 0, 7, 1, 7, 0})},
        {"run too short", grey_file(8, 0, 256, {2, 0, 0, 7, 1, 5, 0})},
        {"too few bits", grey_file(40, 0, 256, two_bytes_of_bits)},
        {"cyclic table", grey_file(4, 0, 256, two_bytes_of_bits, {0, 0, 0, 0})},
        {"link beyond the table", grey_file(4, 0, 256, two_bytes_of_bits, {0, 4, 0, 4})},
    };
    // The file must be readable before it is patched, or the errors would prove nothing.
    ASSERT_TRUE(read_native(wet));
    for (const auto& [what, file] : cases) EXPECT_EQ(error_of(read_native(file)), 17) << what;
}

TEST(TakeFileContents, WetLayerFollowsTheNewSizeOrTheNativeFile) {
    const ImageDocPtr doc = make_doc(10, 10);
    ASSERT_TRUE(add_wet_store(*doc));
    // A BMP file knows no wet layer, so the document keeps its own, fitted to the new size.
    ASSERT_TRUE(take_file_contents(*doc, std::move(*read_image_file(test_data("pictures/colour.bmp")))));
    EXPECT_TRUE(doc->wet_present && doc->width > 10);
    EXPECT_EQ(doc->wet_store.bounds(), doc->bounds());

    // A native file decides for itself: this one has no wet paint, so the layer goes.
    ASSERT_TRUE(take_file_contents(*doc, std::move(*read_native(encode_native({varied_image(7, 9)})))));
    EXPECT_FALSE(doc->wet_present);
    EXPECT_TRUE(pixels_of(*doc) == varied_image(7, 9));
}

}  // namespace
}  // namespace velloro

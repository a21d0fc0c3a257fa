/*
 * A block written out by hand as 32-bit words must match what the writer makes and survive a read
 * and a rewrite, while copies with one word changed must be refused. Thumbnails drawn from
 * outlines are checked as well.
 */
#include "engine/outlines/outline_block.h"

#include <gtest/gtest.h>

#include "engine/outlines/thumbnail.h"
#include "support/outlines.h"

namespace velloro {
namespace {

Bytes words(const std::vector<uint32_t>& values) {
    ByteWriter out(memory_order);
    for (const uint32_t value : values) out.u32(value);
    return out.take();
}

// A cut-out triangle with a triangular hole.
const std::vector<uint32_t> stored = {
    outline_block_type,
    1,
    12,  // the header
    4,
    28,
    0x80000001,
    60,
    1,
    2,
    3,
    4,
    5,
    6,
    1,
    2,  // the outline
    4,
    72,
    0,
    7,
    8,
    9,
    10,
    11,
    12,
    7,
    8,  // the hole
};

// Offsets in `stored` are bytes from its start: 12 leads to the outline, 28 to its points, 60 to
// the hole and 72 to the hole's points.
TEST(OutlineBlock, IsWrittenAndReadWordForWord) {
    const OutlineList list{cut_out(polygon({{1, 2}, {3, 4}, {5, 6}}, {polygon({{7, 8}, {9, 10}, {11, 12}})}))};
    EXPECT_EQ(build_outline_block(list), words(stored));

    const auto read = read_outline_block(words(stored));
    ASSERT_TRUE(read);
    EXPECT_EQ(build_outline_block(*read), words(stored));
    EXPECT_TRUE(read->front().selected);
    // The bounds give y first: the hole spans 8 to 12 in y and 7 to 11 in x.
    EXPECT_EQ(read->front().children.front().bounds, (LongRect{8, 7, 12, 11}));
    EXPECT_TRUE(read_outline_block(*build_outline_block({}))->empty());
}

TEST(OutlineBlock, RefusesDamage) {
    // Each pair is a word's index and its new value. Offset 5000 lies past the 104 bytes, four
    // points from byte 100 would run over the end, and 12 as the hole's offset leads back to the
    // outline itself.
    const std::pair<int, uint32_t> changes[] = {{0, 0},          {1, 0xFFFFFFFF}, {2, 5000},   {3, 1},
                                                {3, 0x7FFFFFFF}, {4, 100},        {5, 0xFFFF}, {6, 12}};
    for (const auto& [index, value] : changes) {
        std::vector<uint32_t> damaged = stored;
        damaged[index] = value;
        EXPECT_FALSE(read_outline_block(words(damaged))) << "word " << index;
    }
}

TEST(OutlineBlock, KeepsMoreEdgesThanSixteenBitsCount) {
    const OutlineList list{polygon(std::vector<FixedPoint>(70000))};
    EXPECT_EQ(read_outline_block(*build_outline_block(list))->front().count(), 70000);
}

TEST(OutlineBlock, AResourceWithoutTheMagicIsABarePointList) {
    // Eight words are four points, the last repeating the first, so three edges; three words would
    // leave half a point.
    EXPECT_EQ(read_outline_resource(words({1, 2, 3, 4, 5, 6, 1, 2}))->front().count(), 3);
    EXPECT_FALSE(read_outline_resource(words({1, 2, 3})));
}

TEST(OutlineThumbnail, IsCentredAndShowsHoles) {
    const PixelImage image = make_outline_thumbnail({box(100, 0, 200, 400, {box(125, 100, 175, 300)})}, 40, 40);
    std::string row;
    for (int x = 13; x < 27; ++x)
        row += image.at(x, 20) == black_pixel ? '#' : image.at(x, 20) == white_pixel ? '.' : '+';
    // The scale is 40 / 400, so the box covers columns 15 to 25 and its hole 17.5 to 22.5, which
    // leaves columns 17 and 22 half covered.
    EXPECT_EQ(row, "..##+....+##..");
    for (const OutlineList& flat : {OutlineList{}, OutlineList{box(0, 5, 10, 5)}}) {
        EXPECT_EQ(make_outline_thumbnail(flat, 8, 8), PixelImage(8, 8, white_pixel));
    }
}

}  // namespace
}  // namespace velloro

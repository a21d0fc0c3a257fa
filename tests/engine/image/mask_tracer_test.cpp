/*
 * Turns a mask back into outlines and checks them in two ways: point by point for a tiny picture,
 * and by drawing the outlines of 400 random masks again and comparing the pixels. The second check
 * needs the tracer and the rasterizer to agree exactly, holes and islands included.
 */
#include "engine/image/mask_tracer.h"

#include <gtest/gtest.h>
#include <random>

#include "engine/image/mask.h"
#include "support/documents.h"

namespace velloro {
namespace {

TEST(MaskTracer, BlocksThatTouchAtACornerAreOneOutlineAndSpecksAreDropped) {
    const ImageDocPtr doc = make_doc(10, 10);
    // The third block is one row of three pixels, few enough to be dropped, while the first two
    // have four each and meet only at (2, 2). The one outline therefore passes through that point
    // twice.
    for (const Rect& rect : {Rect{0, 0, 2, 2}, {2, 2, 4, 4}, {7, 5, 8, 8}}) {
        fill_image_rect(*doc, rect, 0, FillMode::whole_pixels);
    }
    const OutlineList outlines = *trace_mask_to_outlines(*doc, doc->bounds());
    ASSERT_EQ(outlines.size(), 1u);
    std::vector<std::pair<int, int>> points,
        expected{{0, 0}, {0, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 0}, {0, 0}};
    for (const FixedPoint point : outlines.front().points) points.emplace_back(point.x >> 16, point.y >> 16);
    EXPECT_EQ(points, expected);
    EXPECT_FALSE(outlines.front().polarity);
}

// Cells of 2 x 2 pixels, so that nothing is small enough to be dropped. Nested rings give islands in holes.
PixelImage random_mask(std::mt19937& random) {
    const int columns = 1 + random() % 70, rows = 1 + random() % 40, noise = random() % 4 == 0 ? 50 : random() % 30;
    const int ring = 1 + random() % 30;
    PixelImage mask(2 * columns, 2 * rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const bool in_ring =
                std::min({x, y, columns - 1 - x, rows - 1 - y}) / (ring % 6 + ring / 25 * 40 + 1) % 2 == 0;
            const bool selected = in_ring != (static_cast<int>(random() % 100) < noise);
            for (const int i : {0, 1, 2, 3}) mask.at(2 * x + i % 2, 2 * y + i / 2) = selected ? 0 : mask_bits;
        }
    }
    return mask;
}

TEST(MaskTracer, ARandomMaskRendersAsItWas) {
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round) {
        const PixelImage mask = random_mask(random);
        const ImageDocPtr doc = make_doc(mask);
        doc->outlines = *trace_mask_to_outlines(*doc, doc->bounds());
        // The document starts out holding the very mask that is expected, so it has to be cleared
        // whole; otherwise old bytes could hide an outline that is missing.
        doc->mask_full_rebuild = true;
        refresh_mask_from_outlines(*doc);
        ASSERT_TRUE(pixels_of(*doc) == mask) << "round " << round;
    }
}

}  // namespace
}  // namespace velloro

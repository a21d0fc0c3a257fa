/*
 * Draws outlines into the mask byte that each pixel carries beside its colour, then feathers that
 * mask, and compares the result with values worked out by hand or by a slow, plain blur. A mask of
 * 0 means fully selected and 255 not selected. Rect lists top, left, bottom, right, whereas box
 * takes left, top, right, bottom. A refresh returns the area it had to touch, while mask_rect
 * keeps the area now selected.
 */
#include "engine/image/mask.h"

#include <gtest/gtest.h>

#include "support/documents.h"
#include "support/outlines.h"

namespace velloro {
namespace {

int mask_at(const ImageDoc& doc, int x, int y) { return mask_of(get_image_pixel(doc, x, y)); }

TEST(Mask, ShowsCoverageHolesAndCutOutsAndKeepsColours) {
    const PixelImage original = numbered_image(300, 200);
    const ImageDocPtr doc = make_doc(original);
    doc->outlines = {cut_out(box(200.5, 0, 220, 50)),
                     box(10.5, -20, 250, 150, {box(50, 50, 100, 100, {box(60, 60, 70, 70)}), box(240, 100, 280, 110)})};
    refresh_mask_from_outlines(*doc);
    // Nesting flips the selection: (55, 55) lies in a child and is outside, (65, 65) lies in a
    // grandchild and is selected again. Where a child reaches past its parent it selects, so (270,
    // 105) is 0 though the parent ends at 250. Pixel 10 is half covered, giving 127, and pixel 200
    // is half cut out, giving 128.
    const int expected[][3] = {{9, 5, 255},     {10, 5, 127},    {11, 0, 0},    {55, 55, 255},
                               {65, 65, 0},     {200, 5, 128},   {210, 5, 255}, {249, 149, 0},
                               {249, 150, 255}, {245, 105, 255}, {270, 105, 0}};
    for (const auto& [x, y, mask] : expected) EXPECT_EQ(mask_at(*doc, x, y), mask) << x << ", " << y;
    EXPECT_EQ(doc->mask_rect, (Rect{0, 10, 150, 280}));

    const PixelImage rendered = pixels_of(*doc);
    // Repeating the refresh must change nothing, so half-covered pixels may not be added to what
    // the first pass left.
    refresh_mask_from_outlines(*doc);
    EXPECT_EQ(pixels_of(*doc), rendered);

    // A cut-out alone selects nothing, and neither does an outline off the picture.
    translate_outline(doc->outlines.back(), at(1000, 0));
    // The returned area is the old one, which had to be cleared, although nothing is selected any
    // more.
    EXPECT_EQ(refresh_mask_from_outlines(*doc), (Rect{0, 10, 150, 280}));
    EXPECT_TRUE(doc->mask_rect.empty());
    EXPECT_EQ(pixels_of(*doc), original);
}

TEST(Mask, IsClearedWholeWhenItMayHoldDataAnywhere) {
    const ImageDocPtr doc = make_doc(20, 20, 0);
    doc->mask_state = doc->mask_full_rebuild = true;
    EXPECT_EQ(refresh_mask_from_outlines(*doc), doc->bounds());
    EXPECT_EQ(pixels_of(*doc), PixelImage(20, 20, mask_bits));
}

TEST(Mask, TakesAnyNumberOfCrossingsAndTheLargestCoordinates) {
    const ImageDocPtr doc = make_doc(20000, 4);
    Outline comb = polygon({at(-32000, -30000), at(19990, -30000), at(19990, 32000), at(-32000, 32000)});
    // The 200 teeth are holes, so a row meets 402 edges. The first hole covers columns 0 to 50,
    // which is why the reported area starts at 50.
    for (int x = 0; x < 20000; x += 100) comb.children.push_back(box(x, 0, x + 50, 4));
    EXPECT_EQ(rasterize_outline(*doc, comb), (Rect{0, 50, 4, 19990}));
    for (int x = 0; x < 19900; x += 50) ASSERT_EQ(mask_at(*doc, x + 25, 2), x % 100 ? 0 : 255) << x;
}

// Each mask byte of the area becomes the mean of its neighbours along one axis.
void blur_plainly(PixelImage& image, const Rect& area, int radius, Point axis) {
    // Reading from a copy keeps bytes that are already blurred out of later sums. Neighbours are
    // clamped to the picture, not to the area, so pixels just outside the area still count.
    const PixelImage source = image;
    const Rect inside = area.intersect(image.bounds());
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                sum += mask_of(source.at(std::clamp(x + k * axis.h, 0, image.width() - 1),
                                         std::clamp(y + k * axis.v, 0, image.height() - 1)));
            }
            image.at(x, y) = with_mask(image.at(x, y), sum / (2 * radius + 1));
        }
    }
}

TEST(Feather, EqualsPlainBoxBlurs) {
    const struct {
        double radius;
        int whole, box, passes;
    } cases[] = {{-5, 0, 0, 0}, {0.9, 0, 0, 0}, {2.5, 2, 2, 1}, {3, 3, 2, 2}, {10, 10, 7, 2}, {200, 200, 142, 2}};
    const Rect rect{4, 40, 30, 100};
    for (const auto& c : cases) {
        PixelImage expected = numbered_image(130, 60);
        // The product wraps at 32 bits and its top nine bits give 0 to 511, so about half the
        // masks end up at 255 and the rest vary.
        for (Pixel& pixel : expected.pixels()) pixel = with_mask(pixel, std::min(pixel * 2654435761u >> 23, 255u));
        const ImageDocPtr doc = make_doc(expected);

        // For radius 10, columns 40 to 100 first grow to 30 to 110, then by 7 in each of two
        // passes to 16 to 124.
        Rect area = rect.inset(-c.whole, -c.whole);
        for (int pass = 0; pass < c.passes; ++pass) {
            blur_plainly(expected, area, c.box, {.h = 1});
            blur_plainly(expected, area.inset(-c.box, 0), c.box, {.v = 1});
            area = area.inset(-c.box, -c.box);
        }
        EXPECT_EQ(feather_mask(*doc, rect, real_to_fixed(c.radius)), area.intersect(doc->bounds())) << c.radius;
        EXPECT_EQ(pixels_of(*doc), expected) << c.radius;
    }
}

}  // namespace
}  // namespace velloro

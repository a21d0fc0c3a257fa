/*
 * Writes and reads sample stroke records and paints them on the preview canvas. A record is a
 * fixed part of 52 bytes and then 24 bytes for each point; reading limits or refuses odd values,
 * and painting covers the canvas with its background before the stroke. Painting uses the same
 * brush, undo and clone state as real pictures, so the last test checks that a picture's share of
 * it survives.
 */
#include <gtest/gtest.h>

#include "base/byte_swap.h"
#include "engine/image/undo.h"
#include "engine/libraries/preview_canvas.h"
#include "support/brushes.h"

namespace velloro {
namespace {

constexpr Pixel red = 0xFF0000, blue = 0x0000FF;

Pixel colour_at(const ImageDoc& canvas, int x, int y) { return get_image_pixel(canvas, x, y) & colour_bits; }

TEST(SampleStrokeRecord, IsStoredMostSignificantByteFirst) {
    const SampleStroke stroke{{pen_at(1, 2.5, 7, 0.25)}, BackgroundKind::rows, red, blue};
    Bytes data = write_sample_stroke(stroke);
    EXPECT_EQ(read_sample_stroke(data), stroke);

    MYAPPBYTESWAP(SwapDirection::before_write, sample_stroke_type, data);
    // The canvas height and width, the number of points, the background kind and the two colours.
    Bytes expected{0, 192, 0, 195, 0, 1, 0, 5, 0, 255, 0, 0, 0, 0, 0, 255};
    expected.resize(52);
    // The point: 1 and 2.5 in 16.16 fixed point, the time 7, and 0x4000 for a pressure of 0.25.
    expected.insert(expected.end(), {0, 1, 0, 0, 0, 2, 128, 0, 0, 0, 0, 7, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(data, expected);
}

TEST(SampleStrokeRecord, IsNotTrusted) {
    SampleStroke wild{std::vector(200, pen_at(30000, 5, 0, -3)), static_cast<BackgroundKind>(9)};
    Bytes data = write_sample_stroke(wild);
    // 200 points are cut to 180, 30000 to 4096 and the pressure of -3 to 0, and the unknown
    // background becomes the default.
    EXPECT_EQ(read_sample_stroke(data), SampleStroke{std::vector(180, pen_at(4096, 5, 0, 0))});

    EXPECT_FALSE(read_sample_stroke(ByteSpan(data).first(52 + 24 * 180 - 1)));
    EXPECT_FALSE(read_sample_stroke(ByteSpan(data).first(10)));
    // The data is still in memory order here, so the high byte of the count comes second.
    data[5] = 0xFF;  // a negative count
    EXPECT_FALSE(read_sample_stroke(data));
}

TEST(PreviewCanvas, HasStripesOfTwelvePixelsAndADabForASinglePoint) {
    use_test_brush(Method::flat_paint, 3);
    set_primary_colour(black_pixel);
    const ImageDocPtr canvas = new_preview_canvas();
    paint_sample_stroke(*canvas, {{pen_at(100, 100)}, BackgroundKind::columns, red, blue});
    // Column 194 is in stripe 194 / 12 = 16, an even one, hence red.
    for (const auto& [x, colour] : {std::pair{11, red}, {12, blue}, {23, blue}, {24, red}, {194, red}}) {
        EXPECT_EQ(colour_at(*canvas, x, 191), colour) << x;
    }
    EXPECT_EQ(colour_at(*canvas, 100, 100), black_pixel);

    paint_sample_stroke(*canvas, {{}, BackgroundKind::rows, red, blue});
    EXPECT_EQ(colour_at(*canvas, 194, 191), blue);
    // Row 100 is in stripe 8, red again, and the earlier dab is gone.
    EXPECT_EQ(colour_at(*canvas, 100, 100), red);
}

TEST(PreviewCanvas, LeavesThePicturesUndoAndClonePointAlone) {
    const ImageDocPtr picture = new_image_doc(50, 50), canvas = new_preview_canvas();
    ASSERT_TRUE(begin_undo(*picture));
    set_clone_point(*picture, {10, 10});
    set_primary_colour(black_pixel);

    // One method reads the clone source and the other paints wet.
    for (const int method : {Method::soft_clone, Method::wet_wash}) {
        use_test_brush(method, 5);
        paint_sample_stroke(*canvas, {{pen_at(50, 50), pen_at(70, 50, 5)}});
        EXPECT_NE(colour_at(*canvas, 60, 50), white_pixel) << method;
        EXPECT_FALSE(canvas->wet_present);
    }
    EXPECT_TRUE(undo_state().armed && undo_state().owner_doc == picture.get());
    EXPECT_TRUE(clone_state().clone_offset_armed);
    // The clone state outlives this test, so it must let go of the picture first.
    forget_clone_source(*picture);
}

}  // namespace
}  // namespace velloro

// Resampling, Resize, the flips and Fade.
#include "effect_support.h"
#include "engine/brush/wet_layer.h"
#include "engine/effects/fade.h"
#include "engine/effects/flip.h"
#include "engine/effects/paint_over.h"
#include "engine/effects/resample.h"
#include "engine/effects/resize.h"
#include "engine/image/floater.h"
#include "engine/image/mask.h"
#include "engine/image/undo.h"

namespace velloro {
namespace {

using testing::Each;
using testing::ElementsAre;

// Feeds the resampler from one picture and collects its output in another. The callbacks carry no
// row number, so rows must be asked for and delivered from top to bottom.
PixelImage resampled(const PixelImage& source, int width, int height) {
    PixelImage target(width, height);
    int rows_read = 0, rows_written = 0;
    EXPECT_TRUE(resample_rows(
        source.height(), source.width(), height, width,
        [&](std::span<Pixel> row) { std::ranges::copy(source.row(rows_read++), row.begin()); },
        [&](std::span<const Pixel> row) { std::ranges::copy(row, target.row(rows_written++).begin()); }));
    // No source row may be asked for twice, but some may be left unread, as when a single output
    // row needs just the first.
    EXPECT_LE(rows_read, source.height());
    EXPECT_EQ(rows_written, height);
    return target;
}

PixelImage column_image(std::initializer_list<Pixel> pixels) {
    PixelImage image(1, static_cast<int>(pixels.size()));
    std::ranges::copy(pixels, image.pixels().begin());
    return image;
}

// The outline is marked as selected before it is moved into the document, and the mask is rendered
// once it is there.
void select_frisket(ImageDoc& doc, Outline outline) {
    outline.selected = doc.mask_display_on = true;
    doc.outlines.push_back(std::move(outline));
    refresh_mask_from_outlines(doc);
}

TEST(Resample, ShrinkingAveragesAreas) {
    EXPECT_EQ(resampled(busy_image(7, 5), 7, 5), busy_image(7, 5));
    PixelImage blocks(4, 4);
    for (int i = 0; i < 16; ++i) blocks.pixels()[i] = 0x04040404u * i;
    // The first block holds 0, 4, 16 and 20 in all four channels, mask included, with a mean of
    // 10, or 0x0A.
    EXPECT_THAT(resampled(blocks, 2, 2).pixels(), ElementsAre(0x0A0A0A0A, 0x12121212, 0x2A2A2A2A, 0x32323232));
    // Each target row covers one and a half source rows: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 +
    // 240) / 1.5 = 190.
    EXPECT_THAT(resampled(column_image({0, 90, 240}), 1, 2).pixels(), ElementsAre(30, 190));
    // Long sums of full channels must neither overflow nor round down, even where 10000 / 3 gives
    // uneven shares.
    EXPECT_THAT(resampled(PixelImage(10000, 2, ~0u), 3, 1).pixels(), Each(~0u));
    EXPECT_THAT(resampled(PixelImage(1, 32767, ~0u), 1, 1).pixels(), Each(~0u));
}

TEST(Resample, EnlargingIsCubicAndExactAtBothEnds) {
    EXPECT_THAT(resampled(row_image({0, 255}), 4, 1).pixels(), ElementsAre(0, testing::_, testing::_, 255));
    // Half-way the weights are -1, 9, 9 and -1 sixteenths, and overshoot is clamped.
    EXPECT_THAT(resampled(row_image({0, 0, 160, 160}), 7, 1).pixels(), ElementsAre(0, 0, 0, 80, 160, 170, 160));
    // The sixth value lies between two pixels of 160 with a 0 on one side: (9 x 160 + 9 x 160 -
    // 160) / 16 = 170. The second would be -10 and is clamped to 0.
    EXPECT_THAT(resampled(column_image({0, 0, 160, 160}), 1, 7).pixels(), ElementsAre(0, 0, 0, 80, 160, 170, 160));
    // Growing in width selects cubic sampling for the height as well. The one row then falls on
    // the first source row and gives 10, not the mean of 20.
    EXPECT_THAT(resampled(column_image({10, 20, 30}), 2, 1).pixels(), ElementsAre(10, 10));
    // An empty size has to be refused before either callback is needed, since both are empty.
    EXPECT_FALSE(resample_rows(2, 2, 0, 2, {}, {}));
}

TEST(Resize, DriesWetPaintAndRendersTheUnscaledOutlinesAgain) {
    const ImageDocPtr doc = make_doc(130, 100);
    select_frisket(*doc, make_rect_outline(Rect::at(10, 10, 20, 20)));
    ASSERT_TRUE(add_wet_store(*doc));
    // The patch covers columns 100 to 108 and rows 80 to 88, so after doubling its centre is near
    // column 208, row 168.
    write_pixel_rect(doc->wet_store, {80, 100}, PixelImage(9, 9, 0xFF202020).pixmap());
    doc->wet_holds_paint = true;

    ASSERT_TRUE(image_resize(*doc, 2));
    EXPECT_EQ(doc->bounds(), Rect::of_size(260, 200));
    EXPECT_EQ(doc->wet_store.bounds(), doc->bounds());
    EXPECT_LT(red_of(get_image_pixel(*doc, 208, 168)), 128);
    // The outline still spans 10 to 30. Had it been scaled to 20 to 60, this point would be
    // outside and the next one inside.
    EXPECT_EQ(mask_of(get_image_pixel(*doc, 15, 15)), 0);
    EXPECT_EQ(mask_of(get_image_pixel(*doc, 45, 45)), 255);
    // A factor of 127 would make the picture 260 x 127 = 33020 wide, and 0.002 would leave about
    // half a pixel.
    EXPECT_FALSE(can_resize(*doc, 127) || can_resize(*doc, 0.002));
}

TEST(Flip, MaskStaysOnTheCanvas) {
    const ImageDocPtr wide = make_doc(row_image({0x0A000001, 0x0B000002, 0x0C000003}));
    flip_target(find_effect_target(*wide), FlipAxis::horizontal);
    // A single row is its own mirror image from top to bottom, so this flip must change nothing.
    flip_target(find_effect_target(*wide), FlipAxis::vertical);
    EXPECT_EQ(pixels_of(*wide), row_image({0x0A000003, 0x0B000002, 0x0C000001}));

    const ImageDocPtr tall = make_doc(column_image({1, 2, 3, 4}));
    tall->rect_selection_on = true;
    // Covers the lower three rows, so the top one stays and the middle of the three is its own
    // mirror.
    tall->selection_rect = Rect::at(0, 1, 1, 3);
    flip_target(find_effect_target(*tall), FlipAxis::vertical);
    EXPECT_EQ(pixels_of(*tall), column_image({1, 4, 3, 2}));
    exchange_undo();
    EXPECT_EQ(pixels_of(*tall), column_image({1, 2, 3, 4}));
}

TEST(Flip, FloaterTakesItsMaskAndOutlineAlong) {
    const ImageDocPtr doc = make_doc(numbered_image(60, 60));
    select_frisket(
        *doc, make_outline({{to_fixed(10), to_fixed(10)}, {to_fixed(40), to_fixed(10)}, {to_fixed(10), to_fixed(40)}}));
    const Rect rect = doc->mask_rect;
    // Read before the selection is floated, while these pixels are still on the canvas.
    const PixelImage lifted = read_pixel_rect(doc->canvas, rect);

    ASSERT_TRUE(float_selection(*doc, false, false));
    doc->floater_active = true;
    flip_target(find_effect_target(*doc), FlipAxis::horizontal);
    EXPECT_EQ(get_image_pixel(*doc->floater, rect.width() - 1 - 5, 7), lifted.at(5, 7));
    // The corner at column 10 lies 10 - rect.left into the floater. Mirrored, that is the width
    // less this distance, which comes to rect.right - 10.
    EXPECT_EQ(doc->floater->outlines.front().points[0].x, to_fixed(rect.right - 10));
}

// Fades by half, and checks that the preview showed the same.
void fade_by_half(ImageDoc& doc) {
    PixelImage before(doc.width, doc.height), after = before;
    // Taken before the fade, because the fade changes the state that the preview is made from. The
    // later preview with an amount of 0 shows the picture as it then stands.
    fade_preview_rows(doc.bounds(), 0.5, before);
    ASSERT_EQ(fade_toward_undo(0.5), &doc);
    fade_preview_rows(doc.bounds(), 0, after);
    EXPECT_EQ(before, after);
}

TEST(Fade, BlendsTheSavedTilesAndKeepsTheMask) {
    const ImageDocPtr doc = make_doc(250, 10, 0x7F0000C8);
    // Nothing in this document can be undone yet, so there is nothing to fade toward.
    EXPECT_EQ(fade_toward_undo(0.5), nullptr);
    ASSERT_TRUE(apply_effect({doc.get(), doc.get(), Rect::at(245, 0, 2, 2)},
                             [](EffectRun& run) { return fill_target(run, 0x640000); }));
    // The fill touched 2 x 2 pixels, but the answer covers the whole saved tile, cut off at the
    // picture's edge.
    EXPECT_EQ(fade_changed_rect(), Rect::at(240, 0, 10, 10));
    fade_by_half(*doc);
    // Half-way between the old blue of 200 and the new red of 100: 50 red and 100 blue, under the
    // old mask of 0x7F.
    EXPECT_EQ(get_image_pixel(*doc, 245, 0), 0x7F320064u);
    EXPECT_TRUE(undo_state().redone);
    EXPECT_EQ(fade_toward_undo(1.01), nullptr);
}

TEST(Fade, WetPaintFadesTowardWhiteOnlyWhereTheStrokeWas) {
    const ImageDocPtr doc = make_doc(250, 1);
    ASSERT_TRUE(add_wet_store(*doc));
    const std::array<Pixel, 1> paint{0x80373737};
    // This paint is there before undo begins, so it is the same before and after the stroke and
    // must not fade.
    write_pixel_row(doc->wet_store, 0, 5, paint);
    ASSERT_TRUE(begin_wet_undo(*doc));
    write_pixel_row_undoable(*doc, 0, 200, paint);
    fade_by_half(*doc);
    EXPECT_EQ(get_pixel(doc->wet_store, 5, 0), 0x80373737);
    // The place was empty before the stroke, and empty counts as white: (55 + 255) / 2 = 155, or
    // 0x9B. The top byte is kept.
    EXPECT_EQ(get_pixel(doc->wet_store, 200, 0), 0x809B9B9B);
    // An empty pixel beside the stroke stays empty and is not turned into white paint.
    EXPECT_EQ(get_pixel(doc->wet_store, 201, 0), 0u);
}

TEST(Fade, FloaterFadesInItsPlaceUnlessItsSizeChanged) {
    const ImageDocPtr doc = make_doc(200, 200, mask_bits);
    doc->rect_selection_on = true;
    doc->selection_rect = Rect::at(150, 160, 10, 10);
    ASSERT_TRUE(float_selection(*doc, true, true));
    doc->floater_active = true;
    ASSERT_TRUE(apply_effect(find_effect_target(*doc), [](EffectRun& run) { return fill_target(run, 0x0000C8); }));
    // The place is given in the canvas's coordinates, row 160 and column 150, not in the floater's
    // own.
    EXPECT_EQ(fade_changed_rect().top_left(), (Point{160, 150}));
    fade_by_half(*doc);
    EXPECT_EQ(get_image_pixel(*doc->floater, 3, 3), 0x000064u);

    // The new floater is 130 x 5 and the saved one was 10 x 10, so the saved pixels no longer
    // match and the fade is refused.
    doc->floater = new_bare_image_doc(130, 5);
    EXPECT_EQ(fade_toward_undo(0.5), nullptr);
}

}  // namespace
}  // namespace velloro

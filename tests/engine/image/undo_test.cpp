/*
 * Covers the single undo step that all documents share, and the selections and floaters that
 * depend on it. A tile is saved before its first change, and an exchange swaps saved and current
 * content, so a second exchange redoes the change. The step is armed for one document and one
 * layer, the canvas or the wet layer. Masks stay out of the exchange and are drawn again from the
 * saved outlines. A floater is a small document of its own whose place on the picture is
 * selection_rect.
 */
#include "engine/image/undo.h"

#include <gtest/gtest.h>

#include "engine/image/floater.h"
#include "engine/image/mask.h"
#include "engine/image/row_blends.h"
#include "support/documents.h"

namespace velloro {
namespace {

constexpr Pixel red = 0xFF0000;
constexpr Pixel paper = mask_bits | white_pixel;

void select_rect(ImageDoc& doc, const Rect& rect) {
    doc.selection_rect = rect;
    doc.rect_selection_on = true;
}

// The outline alone does not change any pixels; the refresh writes its mask, and mask_display_on
// makes that mask count as the selection.
void select_outline(ImageDoc& doc, Outline outline) {
    outline.selected = true;
    doc.outlines.push_back(outline);
    doc.mask_display_on = true;
    refresh_mask_from_outlines(doc);
}

TEST(Undo, ExchangesColoursButNotMasksEvenWhilePaging) {
    const ScopedTilePool pool;
    const PixelImage before = numbered_image(600, 500);
    const ImageDocPtr doc = make_doc(before);
    // The rectangle reaches past every edge and must be cut to the picture. Canvas and undo take
    // 25 tiles each, so tiles are paged while they are saved and exchanged.
    save_undo_rect(*doc, {-50, -50, 900, 900});
    fill_image_rect(*doc, doc->bounds(), with_mask(red, 7), FillMode::whole_pixels);

    EXPECT_EQ(exchange_undo(), doc.get());
    PixelImage undone = before;
    // The fill wrote mask 7 into whole pixels. The exchange brings back only the colours, so the 7
    // stays.
    for (Pixel& pixel : undone.pixels()) pixel = with_mask(pixel, 7);
    EXPECT_EQ(pixels_of(*doc), undone);
    EXPECT_TRUE(undo_state().redone);
    exchange_undo();
    EXPECT_EQ(pixels_of(*doc), PixelImage(600, 500, with_mask(red, 7)));
}

TEST(Undo, SavesATileOnceAndReadsUnsavedOnesAsTheyAre) {
    const PixelImage before = numbered_image(240, 10);
    const ImageDocPtr doc = make_doc(before);
    ASSERT_TRUE(begin_undo(*doc));
    touch_tile_for_undo(*doc, 0, 0)[119] = 1;
    // The second touch must not save again, or the undo store would hold the 1 instead of the
    // original pixel.
    touch_tile_for_undo(*doc, 0, 0)[119] = 2;

    std::vector<Pixel> run(2);
    // Pixel 119 comes from the undo store, and pixel 120 from the next tile, which was never saved
    // and is read from the canvas.
    read_pixel_row_preferring_undo(*doc, 0, 119, run);
    EXPECT_EQ(run, (std::vector{before.at(119, 0), before.at(120, 0)}));
}

TEST(Undo, SavesOnlyTheLayerAndDocumentItIsArmedFor) {
    const ImageDocPtr doc = make_doc(10, 10), other = make_doc(10, 10);
    ASSERT_TRUE(add_wet_store(*doc));
    begin_undo(*doc);
    // Neither of these two changes is saved: one is on the wet layer, the other in a document that
    // is not armed.
    touch_wet_tile_for_undo(*doc, 0, 0)[0] = 0x41000001;
    touch_tile_for_undo(*other, 0, 0)[0] = 1;
    exchange_undo();
    EXPECT_EQ(pixels_of(*doc), PixelImage(10, 10, paper));
    EXPECT_FALSE(other->undo_store.written(0, 0));

    begin_wet_undo(*doc);
    write_pixel_row_undoable(*doc, 0, 0, std::vector<Pixel>{0x7F000002});
    exchange_undo();
    // The first wet value comes back, although the canvas undo never saved it, because it was the
    // content when the wet undo began.
    EXPECT_EQ(get_wet_pixel(*doc, 0, 0), 0x41000001u);
    remove_wet_store(*doc);
    EXPECT_FALSE(undo_state().armed);

    other->no_undo = true;
    EXPECT_FALSE(begin_undo(*other));
}

TEST(Undo, GoesWithItsDocument) {
    // The temporary document is gone at the end of the statement, so the step must forget it and
    // not keep a dangling pointer.
    begin_undo(*make_doc(10, 10));
    EXPECT_EQ(exchange_undo(), nullptr);
}

TEST(Undo, BringsBackAFloaterOfAnotherSize) {
    const ImageDocPtr doc = make_doc(numbered_image(300, 300));
    select_rect(*doc, Rect::at(10, 20, 30, 40));
    ASSERT_TRUE(float_selection(*doc, true, true));
    const PixelImage lifted = pixels_of(*doc->floater);

    save_undo_floater(*doc);
    // Saving the floater does not cover its place, so the caller stores the rectangle as well, and
    // the exchange swaps both.
    undo_state().saved_selection_rect = doc->selection_rect;
    doc->floater = make_doc(200, 130, red);
    doc->selection_rect = Rect::at(0, 0, 200, 130);
    exchange_undo();
    EXPECT_EQ(pixels_of(*doc->floater), lifted);
    EXPECT_EQ(doc->selection_rect, Rect::at(10, 20, 30, 40));
    exchange_undo();
    EXPECT_EQ(pixels_of(*doc->floater), PixelImage(200, 130, red));

    dispose_floater(*doc);
    EXPECT_FALSE(undo_state().armed);
}

TEST(Undo, BringsBackOutlinesAndTheirMask) {
    const ImageDocPtr doc = make_doc(50, 50);
    select_outline(*doc, make_rect_outline(Rect::at(0, 0, 10, 10)));
    const PixelImage before = pixels_of(*doc);
    begin_undo(*doc);
    save_undo_outlines(*doc);
    // Only the outline is saved, and the exchange has to draw the mask again from it.
    offset_selected_outlines(doc->outlines, {to_fixed(20), 0});
    refresh_mask_from_outlines(*doc);
    exchange_undo();
    EXPECT_EQ(pixels_of(*doc), before);
}

TEST(Selection, AMaskCountsOnlyWhileItIsShownAsOutlines) {
    const ImageDocPtr doc = make_doc(50, 40);
    select_outline(*doc, make_rect_outline(Rect::at(0, 0, 10, 10)));
    EXPECT_TRUE(peek_selection_extent(*doc)->is_mask());
    doc->mask_display_kind = true;
    // Peeking finds no selection now, while the getter falls back to the whole picture and stores
    // that as the rectangular selection.
    EXPECT_FALSE(peek_selection_extent(*doc));
    EXPECT_TRUE(get_selection_extent(*doc).rectangular);
    EXPECT_EQ(doc->selection_rect, doc->bounds());
}

TEST(Selection, FillsAndLimitsChangesByTheMask) {
    PixelImage image(3, 1);
    std::ranges::copy(std::array<Pixel, 3>{0x00000000, 0x80000000, 0xFF000000}, image.pixels().begin());
    PixelImage expected = image;
    expected.at(0, 0) = 0x00C80000;
    // Mask 0x80 leaves 127/255 of the change: 200 x 127 / 255 is about 100, or 0x64. The fill's
    // own mask byte, 0x33, is ignored in this mode.
    expected.at(1, 0) = 0x80640000;

    const ImageDocPtr filled = make_doc(image);
    fill_rect_under_mask(*filled, filled->bounds(), 0x33C80000, FillMode::colour_only);
    EXPECT_EQ(pixels_of(*filled), expected);

    const ImageDocPtr limited = make_doc(image);
    save_undo_rect(*limited, limited->bounds());
    fill_image_rect(*limited, limited->bounds(), 0xC80000, FillMode::colour_only);
    // This reaches the same result from the other side: the fill covers everything, then the saved
    // pixels are mixed back according to the mask.
    limit_change_to_selection(*limited, limited->bounds());
    EXPECT_EQ(pixels_of(*limited), expected);
}

TEST(Floater, WeighsItsOwnMaskAndThePaintingMask) {
    // The canvas is black with mask 51, a fifth; the floater is blue 250 with mask 102, two fifths.
    const struct {
        bool has_outlines, paint_on, inside;
        int blue;
    } cases[] = {{true, false, false, 150},  {true, true, false, 30},  {true, true, true, 119},
                 {false, false, false, 250}, {false, true, false, 50}, {false, true, true, 200}};
    for (const auto& c : cases) {
        ImageDoc doc;
        doc.floater_has_outlines = c.has_outlines;
        doc.mask_paint_on = c.paint_on;
        doc.mask_paint_side = c.inside;
        std::vector<Pixel> canvas{make_pixel(0, 0, 0, 51)};
        blend_floater_row_masked(doc, canvas, std::vector<Pixel>{make_pixel(0, 0, 250, 102)});
        EXPECT_EQ(canvas[0], make_pixel(0, 0, c.blue, 51));
    }
}

TEST(Floater, LeavesAHoleAndLandsHalfOffThePicture) {
    const PixelImage before = numbered_image(200, 200);
    const ImageDocPtr doc = make_doc(before);
    select_rect(*doc, Rect::at(100, 100, 40, 40));
    ASSERT_TRUE(float_selection(*doc, true, false));
    EXPECT_EQ(get_image_pixel(*doc->floater, 0, 0), before.at(100, 100) & colour_bits);
    // Moving a floater means changing only this rectangle. Of the 40 x 40 pixels, the 10 columns
    // and 20 rows that overlap the picture are kept when it lands.
    doc->selection_rect = Rect::at(-30, 180, 40, 40);
    drop_floater(*doc);

    PixelImage expected = before;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The hole is white and unselected. The loop fills it before the landed pixels, but
            // the two places do not overlap.
            expected.at(100 + x, 100 + y) = paper;
            if (x >= 30 && y < 20) expected.at(x - 30, 180 + y) = before.at(100 + x, 100 + y);
        }
    }
    EXPECT_EQ(pixels_of(*doc), expected);
    EXPECT_FALSE(doc->floater);
}

TEST(Floater, CarriesItsOutlinesAlong) {
    const PixelImage before = numbered_image(100, 100);
    const ImageDocPtr doc = make_doc(before);
    const Fixed near = to_fixed(10), far = to_fixed(40);
    select_outline(*doc, make_outline({{near, near}, {far, near}, {near, far}}));
    // No hole is cut here, so the canvas is unchanged and no undo step is armed.
    ASSERT_TRUE(float_selection(*doc, false, true));
    EXPECT_FALSE(undo_state().armed);
    doc->selection_rect = doc->selection_rect.offset(50, 0);
    EXPECT_TRUE(drop_floater(*doc));

    // Pixel (12, 12) lies inside the triangle and lands 50 further right with mask 0, because the
    // landed outline is the selected one. Pixel (38, 38) lies outside the slanted side, so its
    // target (88, 38) is untouched.
    EXPECT_EQ(get_image_pixel(*doc, 62, 12), with_mask(before.at(12, 12), 0));
    EXPECT_EQ(get_image_pixel(*doc, 88, 38), before.at(88, 38));
    EXPECT_EQ(get_image_pixel(*doc, 12, 12), before.at(12, 12));
    ASSERT_EQ(doc->outlines.size(), 2u);
    EXPECT_FALSE(doc->outlines.front().selected);
    EXPECT_EQ(doc->outlines.back().points[0], (FixedPoint{to_fixed(60), near}));
}

}  // namespace
}  // namespace velloro

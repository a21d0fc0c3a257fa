/*
 * Checks the wet layer, a second store of pixels that lies over the canvas until it is dried into
 * it, by painting, diffusing, drying and undoing and then comparing whole images. wet_doc()
 * supplies a document with such a store, use_wash() chooses the brush that paints into it, and
 * as_seen() lays the store over a copy of the canvas. The last undo is shared by all documents, so
 * the order of strokes, diffusions and exchange_undo() matters.
 */
#include "engine/brush/wet_layer.h"

#include <gtest/gtest.h>

#include "base/density.h"
#include "engine/image/undo.h"
#include "support/brushes.h"
#include "support/documents.h"

namespace velloro {
namespace {

ImageDocPtr wet_doc(int width, int height) {
    ImageDocPtr doc = make_doc(width, height);
    EXPECT_TRUE(add_wet_store(*doc));
    return doc;
}

void use_wash(int diffusion) {
    set_primary_colour(0x4080C0);
    use_test_brush(Method::wet_wash, 10, DabType::watercolour,
                   [&](BrushVariant& variant) { variant.stroke.diffusion_radius = diffusion; });
}

// Works on copies and leaves the document as it is. Both images have the same layout, so they can
// be composited as one long row.
PixelImage as_seen(const ImageDoc& doc) {
    PixelImage image = pixels_of(doc);
    composite_wet_row(image.pixels(), pixels_of(doc.wet_store).pixels());
    return image;
}

TEST(WetLayer, AWashHasADarkRimAndLooksTheSameWhenDry) {
    const ImageDocPtr doc = wet_doc(200, 60);
    use_wash(0);
    paint_stroke({*doc}, {pen_at(20, 30), pen_at(180, 30)});
    EXPECT_TRUE(pixels_of(*doc) == pixels_of(*make_doc(200, 60)));
    const PixelImage seen = as_seen(*doc);
    EXPECT_LT(red_of(seen.at(120, 22)) + 20, red_of(seen.at(120, 30)));

    dry_wet_layer(*doc);
    EXPECT_TRUE(pixels_of(*doc) == seen);
    EXPECT_FALSE(doc->wet_holds_paint);
    // One undo takes back the drying together with the wash before it, so nothing is left in
    // either store.
    exchange_undo();
    EXPECT_TRUE(as_seen(*doc) == pixels_of(*make_doc(200, 60)));
}

TEST(WetLayer, ALoosePixelGivesThreeEighthsOfItsPigmentNorthwards) {
    const DensityTables& tables = density_tables();
    // Six sixteenths of the density of black.
    const int moved = tables.dtab_offsets[0] * 6 >> 4;
    for (const bool protected_target : {false, true}) {
        const ImageDocPtr doc = wet_doc(20, 20);
        doc->wet_holds_paint = true;
        doc->mask_paint_on = protected_target;
        // Clears the mask byte of rows 0 to 8, which protects the target in row 8 once mask
        // painting is on, while row 10 stays open. The pigment still leaves its pixel then, but it
        // arrives nowhere.
        fill_image_rect(*doc, {0, 0, 9, 20}, 0, FillMode::whole_pixels);
        write_pixel_row(doc->wet_store, 10, 5, std::array<Pixel, 7>{0x41000000, 0, 0, 0, 0, 0, 0x43000000});
        // The result is the rectangle grown by 2 on each side, the distance that pigment moves in
        // one pass.
        EXPECT_EQ(diffuse_wet_layer(*doc, {4, 4, 16, 16}, 1), (Rect{2, 2, 18, 18}));

        PixelImage expected(20, 20);
        expected.at(5, 10) = with_mask(grey_pixel(tables.value_of(tables.dtab_offsets[0] - moved)), 0x41);
        expected.at(5, 8) = protected_target ? 0 : with_mask(grey_pixel(tables.value_of(moved)), 0x41);
        expected.at(11, 10) = 0x43000000;  // marked
        EXPECT_TRUE(pixels_of(doc->wet_store) == expected);
    }
}

TEST(WetLayer, UndoTakesBackWhatBledIntoAnotherTile) {
    const ImageDocPtr doc = wet_doc(240, 60);
    use_wash(0);
    paint_stroke({*doc}, {pen_at(200, 30)});
    const PixelImage before = pixels_of(doc->wet_store);
    use_wash(6);
    paint_stroke({*doc}, {pen_at(108, 30)});
    // The dab is centred on column 108, so what lies from column 120 on has bled there. Without
    // the check that something did, the undo below would prove nothing.
    const PixelImage beyond = read_pixel_rect(doc->wet_store, {0, 120, 60, 135});
    EXPECT_TRUE(beyond != PixelImage(15, 60));
    exchange_undo();
    EXPECT_TRUE(pixels_of(doc->wet_store) == before);
}

TEST(WetLayer, DiffusingAgainAndPreviewsLeaveADryUndoAlone) {
    const ImageDocPtr doc = wet_doc(100, 60), preview = wet_doc(40, 3);
    preview->no_undo = true;
    use_wash(0);
    paint_stroke({*doc}, {pen_at(30, 30)});
    use_test_brush(Method::flat_paint, 5);
    paint_stroke({*doc}, {pen_at(70, 30)});
    use_wash(3);
    paint_stroke({*preview}, {pen_at(20, 1)});
    // The preview's wash is the latest stroke, yet the undo still belongs to the dry one, since
    // the preview takes none.
    EXPECT_FALSE(undo_state().wet_mode);

    const PixelImage canvas = pixels_of(*doc), wet = pixels_of(doc->wet_store);
    diffuse_wet_layer_again(*doc, doc->bounds());
    EXPECT_TRUE(pixels_of(doc->wet_store) != wet);
    exchange_undo();
    // The undo now belongs to the second diffusion: the wet store goes back, and the dry stroke
    // stays on the canvas.
    EXPECT_TRUE(pixels_of(*doc) == canvas);
    EXPECT_TRUE(pixels_of(doc->wet_store) == wet);
}

}  // namespace
}  // namespace velloro

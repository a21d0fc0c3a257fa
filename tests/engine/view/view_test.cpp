/*
 * Checks the mapping between document and window coordinates, and the pictures that ViewRenderer
 * composes from canvas, floater, mask tint, previews and grid. Most renderer tests build a
 * document, lay it out with show, and compare the result of screen_of with expected pixels. Point
 * is written as {v, h}, whereas FixedPoint and PixelImage::at take the horizontal value first. The
 * tone preview, clone state and grid are reached through functions and not through the document,
 * so they are set separately.
 */
#include <gtest/gtest.h>

#include "engine/brush/clone_source.h"
#include "engine/effects/grid.h"
#include "engine/effects/tone_table.h"
#include "engine/image/undo.h"
#include "engine/view/renderer.h"
#include "engine/view/view_mapping.h"
#include "support/documents.h"

namespace velloro {
namespace {

void show(ImageDoc& doc, int zoom, const Rect& content = Rect::of_size(400, 300)) {
    doc.zoom = zoom;
    lay_out_image_area(doc, content);
}

// Draws the rectangle into a picture of the image area, without mask bytes.
void draw(const ImageDoc& doc, const Rect& rect, PixelImage& screen) {
    ViewRenderer renderer(doc, {.is_current = true});
    renderer.for_each_part(rect, [&](const Rect& part, const Rect& to) {
        const PixMap pixels = renderer.compose(part);
        // The target can reach beyond the image area, so only the visible pixels are written,
        // while the scaling below still counts from the edge of the whole target.
        const Rect shown = to.intersect(doc.image_area);
        for (int v = shown.top; v < shown.bottom; ++v) {
            // Picks the nearest source row by whole-number division: with 2 rows shown on 8,
            // window row 5 takes 5 * 2 / 8 = row 1.
            const auto row = pixels.row(pixels.bounds.top + (v - to.top) * pixels.bounds.height() / to.height());
            for (int h = shown.left; h < shown.right; ++h) {
                screen.at(h - doc.image_area.left, v - doc.image_area.top) =
                    row[(h - to.left) * pixels.bounds.width() / to.width()] & colour_bits;
            }
        }
    });
}

PixelImage screen_of(const ImageDoc& doc) {
    // draw strips the mask byte from what it writes, so a pixel that still has its mask bits was
    // never drawn.
    PixelImage screen(doc.image_area.width(), doc.image_area.height(), mask_bits);
    draw(doc, doc.bounds(), screen);
    return screen;
}

void add_floater(ImageDoc& doc, const PixelImage& pixels, Point at) {
    doc.floater = make_doc(pixels);
    doc.selection_rect = pixels.bounds().offset(at);
    doc.rect_selection_on = doc.floater_active = true;
}

TEST(ViewMapping, RoundsAsEachDirectionRequires) {
    ImageDoc doc;
    doc.image_area = Rect::at(10, 20, 100, 100);
    doc.scroll_h = 6;
    doc.zoom = -1;
    // At zoom -1 two document pixels share one window pixel. Vertically 20 + 3 / 2 = 21.5 becomes
    // 22; horizontally 10 + (9 - 6) / 2 = 11.5 becomes 12. The way back gives {4, 10}, not {3, 9},
    // so a round trip need not return the same point.
    EXPECT_EQ(point_doc_to_window(doc, {3, 9}), (Point{22, 12}));
    EXPECT_EQ(point_window_to_doc(doc, {22, 12}), (Point{4, 10}));
    // Sizes round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    EXPECT_EQ(size_doc_to_window(doc, {5, -5}), (Point{3, -3}));
    doc.zoom = 3;
    // Zoom 3 shows each pixel four times as large. The exact position is (27 - 20) / 4 = 1.75 down
    // and (17 - 10) / 4 + 6 = 7.75 across; the integer version rounds down to the pixel that
    // contains it.
    EXPECT_EQ(point_window_to_doc(doc, {27, 17}), (Point{1, 7}));
    EXPECT_EQ(point_window_to_doc_fixed(doc, {27, 17}), (FixedPoint{real_to_fixed(7.75), real_to_fixed(1.75)}));
    EXPECT_EQ(get_view_scale(doc), fixed_one / 4);
}

TEST(ViewMapping, FarPointsDoNotWrap) {
    ImageDoc doc;
    doc.zoom = max_zoom;
    EXPECT_EQ(point_doc_to_window(doc, {30000, 30000}), (Point{360000, 360000}));
    EXPECT_EQ(fixpoint_doc_to_window_rounded(doc, {to_fixed(30000), 0}), (Point{0, 360000}));
    // 30000 * 12 = 360000 fits an integer Point but not a fixed-point value, so this version stops
    // at the limits instead of wrapping.
    EXPECT_EQ(fixpoint_doc_to_window(doc, {to_fixed(30000), to_fixed(-30000)}), (FixedPoint{fixed_max, fixed_min}));
}

TEST(ViewMapping, ASmallPictureIsCentred) {
    const ImageDocPtr doc = make_doc(100, 900);
    doc->scroll_h = 50;
    show(*doc, 0);
    // The width of 100 leaves (400 - 100) / 2 = 150 on each side, and a direction that fits
    // entirely loses its scroll. Vertically 900 - 300 = 600 remain to scroll.
    EXPECT_EQ(doc->image_area, Rect::at(150, 0, 100, 300));
    EXPECT_EQ(doc->scroll_h, 0);
    EXPECT_EQ(max_scroll_position(*doc), (Point{600, 0}));
}

TEST(Renderer, EveryLevelShowsTheRightPixelsUpToTheFarCorner) {
    PixelImage image = numbered_image(1003, 757);
    const ImageDocPtr doc = make_doc(image);
    const PixelImage floater(331, 170, 0xABCDEF);
    // The floater would end at row 820 and column 1032, so it hangs over the bottom and right
    // edges of the canvas.
    const Point at{650, 701};
    add_floater(*doc, floater, at);

    for (int level = min_zoom; level <= max_zoom; ++level) {
        show(*doc, level, Rect::of_size(71, 53));
        // Far more than the picture allows: the scroll must stop where the last pixel, row 756 and
        // column 1002, is still in view.
        set_scroll_position(*doc, {9999, 9999});
        ASSERT_TRUE(compute_visible_rect(*doc).contains(Point{756, 1002})) << level;
        for (const Point scroll : {scroll_position(*doc), at - Point{3, 3}}) {
            set_scroll_position(*doc, scroll);
            PixelImage expected(71, 53);
            for (int v = 0; v < 53; ++v) {
                for (int h = 0; h < 71; ++h) {
                    // The expected picture comes from the mapping alone, so the renderer must
                    // choose the same document pixel as point_window_to_doc at each level.
                    const Point p = point_window_to_doc(*doc, {v, h});
                    expected.at(h, v) = doc->selection_rect.contains(p) ? 0xABCDEF : image.at(p.h, p.v) & colour_bits;
                }
            }
            EXPECT_EQ(screen_of(*doc), expected) << level;
        }
    }
}

TEST(Renderer, TintsByTheMask) {
    const struct {
        int mask;
        bool half, inverse;
        // The share of red is (255 - mask) / 255, or mask / 255 when inverse, and is halved by
        // half. Mask 204 gives 51 / 255 = 1/5: red 51 and blue 200 * 4/5 = 160, which is 0x3300A0.
        // Mask 153 gives 2/5, halved to the same 1/5.
        Pixel shown;
    } cases[] = {{0, false, false, 0xFF0000},  {255, false, false, 0x0000C8}, {0, false, true, 0x0000C8},
                 {255, false, true, 0xFF0000}, {0, true, false, 0x7F0064},    {204, false, false, 0x3300A0},
                 {153, true, false, 0x3300A0}};
    for (const auto& c : cases) {
        const ImageDocPtr doc = make_doc(1, 1, make_pixel(0, 0, 200, c.mask));
        doc->mask_display_on = doc->mask_display_kind = true;
        doc->mask_display_half = c.half;
        doc->mask_paint_side = c.inverse;
        show(*doc, 0);
        EXPECT_EQ(screen_of(*doc).at(0, 0), c.shown) << c.mask;
    }
}

TEST(Renderer, PreviewsATonalEffectWhereItWillAct) {
    PixelImage image(2, 1, grey_pixel(10));
    image.at(1, 0) |= mask_bits;
    const ImageDocPtr doc = make_doc(image);
    show(*doc, 0);
    tone_preview().tone_table.fill(90);
    tone_preview().tone_table_identity = false;
    const auto greys = [&] { return std::pair(red_of(screen_of(*doc).at(0, 0)), red_of(screen_of(*doc).at(1, 0))); };

    doc->mask_paint_on = doc->mask_display_on = true;
    EXPECT_EQ(greys(), std::pair(90, 90));
    doc->outlines.emplace_back(make_rect_outline(Rect::of_size(1, 1))).selected = true;
    // The selected outline covers the left pixel only, while the mask bits are on the right one,
    // so these results show that the outline decides, with mask painting on or off.
    EXPECT_EQ(greys(), std::pair(90, 10));
    doc->mask_paint_on = false;
    EXPECT_EQ(greys(), std::pair(90, 10));
    add_floater(*doc, PixelImage(1, 1), {0, 1});
    // With an active floater the effect moves to its pixel, on the right, and the canvas keeps its
    // 10.
    EXPECT_EQ(greys(), std::pair(10, 90));
}

TEST(Renderer, ShowsTracingPaperAndWetPaintWithoutChangingTheCanvas) {
    const ImageDocPtr source = make_doc(130, 2, grey_pixel(100)), doc = make_doc(130, 2);
    show(*doc, 0);
    ASSERT_TRUE(add_wet_store(*doc));
    doc->wet_holds_paint = true;
    write_pixel_row_undoable(*doc, 0, 125, std::vector<Pixel>{0x41FF2020});
    EXPECT_LT(green_of(screen_of(*doc).at(125, 0)), 64);
    EXPECT_EQ(screen_of(*doc).at(124, 0), white_pixel);

    set_aligned_clone_source(*source);
    clone_state().tracing_paper_shown = true;
    // Half of the white canvas and half of the grey source: 255 / 2 = 127 and 100 / 2 = 50.
    EXPECT_EQ(screen_of(*doc).at(0, 0), grey_pixel(127 + 50));
    // The wet paint and the tracing paper appear on the screen only; the canvas is still white
    // throughout.
    EXPECT_EQ(pixels_of(*doc), PixelImage(130, 2, mask_bits | white_pixel));
}

TEST(Renderer, RedrawingAPartChangesNothing) {
    const ImageDocPtr doc = make_doc(numbered_image(400, 300));
    add_floater(*doc, numbered_image(140, 150), {101, 103});
    GridSettings& grid = grid_settings();
    grid.grid_shown = true;
    grid.thickness = 5;
    grid.origin_x = 3;
    for (const int level : {0, -2, 1}) {
        for (const bool transparent : {false, true}) {
            grid.transparent = transparent;
            show(*doc, level);
            const PixelImage whole = screen_of(*doc);
            PixelImage patched = whole;
            // This part cuts across the floater's left edge at column 103 and starts at 97, which
            // is no multiple of 3 for level -2, so a rounding that depended on the part's own
            // corner would show as a seam.
            draw(*doc, Rect::at(97, 110, 50, 33), patched);
            EXPECT_EQ(patched, whole);
            // Two pictures without a grid would also match each other, so one pixel is checked for
            // the grid's colour in each mode.
            EXPECT_EQ(whole.at(0, 0), transparent ? 0x8080FFu : 0x40407Fu);
        }
    }
}

}  // namespace
}  // namespace velloro

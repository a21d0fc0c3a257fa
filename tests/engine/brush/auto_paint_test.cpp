/*
 * Runs automatic painting and the scattering of a recorded stroke for a set number of marks, then
 * reads the canvas back to see where the marks lie, and that one undo clears them. Clone brushes
 * are tested for what they need before such painting can start.
 */
#include "engine/brush/auto_paint.h"

#include <gtest/gtest.h>

#include "engine/brush/clone_source.h"
#include "engine/image/undo.h"
#include "support/brushes.h"
#include "support/documents.h"

namespace velloro {
namespace {

constexpr Pixel blank = mask_bits | white_pixel;

// Asked with the marks made so far; each question also moves the clock on by a tick.
StopTest after(int32_t count) {
    return [count](int32_t marks) {
        advance_clock(1);
        return marks >= count;
    };
}

Rect marked_bounds(const ImageDoc& doc) {
    Rect bounds;
    read_runs(doc.canvas, doc.bounds(), [&](std::span<const Pixel> run, int y, int x) {
        for (const Pixel pixel : run) {
            if (pixel != blank) bounds = bounds.unite(Rect::at(x, y, 1, 1));
            ++x;
        }
    });
    return bounds;
}

TEST(AutoPaint, DabsAndStampsFillTheRectangleAndOneUndoRemovesThem) {
    use_test_brush(2, 3);
    recorded_stroke().points = {pen_at(-4, 0), pen_at(4, 0, 1)};
    const Rect rect = Rect::at(100, 90, 160, 60);
    for (const bool stamps : {false, true}) {
        const ImageDocPtr doc = make_doc(300, 200);
        const AutoPainted painted = stamps ? scatter_recorded_stroke({*doc}, rect, after(400))
                                           : run_auto_painting({*doc}, rect, DabsShown::now_and_then, after(400));
        EXPECT_EQ(painted.marks, 400);
        const Rect marked = marked_bounds(*doc);
        // Marks may spill over the rectangle, but have to reach all four of its sides, and the
        // reported change has to take in every one of them.
        EXPECT_EQ(marked.intersect(rect), rect);
        EXPECT_EQ(marked.intersect(painted.changed), marked);
        exchange_undo();
        EXPECT_TRUE(marked_bounds(*doc).empty());
    }
}

TEST(AutoPaint, ALargeAreaIsPaintedCellByCell) {
    use_test_brush(2, 3);
    const ImageDocPtr doc = make_doc(1200, 500);
    EXPECT_EQ(cut_into_cached_cells(*doc, doc->bounds()).size(), 1u);

    // Half of the picture counts as 7 x 6 tiles, the whole as 11 x 6.
    const ScopedTilePool pool(55);
    // The whole would need 66 tiles where the pool has 55, a half only 42, so two cells come out.
    ASSERT_EQ(cut_into_cached_cells(*doc, doc->bounds()),
              (std::vector{Rect::at(0, 0, 600, 500), Rect::at(600, 0, 600, 500)}));
    run_auto_painting({*doc}, doc->bounds(), DabsShown::now_and_then, after(300));
    // The first 300 marks stay in the left cell, with 10 pixels for dabs that reach over its edge
    // at 600.
    EXPECT_LT(marked_bounds(*doc).right, 610);
    run_auto_painting({*doc}, doc->bounds(), DabsShown::now_and_then, after(600));
    EXPECT_GT(marked_bounds(*doc).right, 1150);
}

TEST(AutoPaint, ACloneBrushNeedsItsOffsetFixed) {
    use_test_brush(2, 3, DabType::flat, [](BrushVariant& variant) { variant.stroke.clone_colour = true; });
    const ImageDocPtr source = make_doc(20, 20);
    set_clone_point(*source, {5, 5});
    EXPECT_FALSE(prepare_auto_clone_source());
    fix_clone_offset({1, 2});
    EXPECT_TRUE(prepare_auto_clone_source());
    // The clone point less the fixed offset: 5 - 1 and 5 - 2.
    EXPECT_EQ(clone_state().clone_offset, (Point{4, 3}));

    set_aligned_clone_source(*source);
    EXPECT_TRUE(prepare_auto_clone_source());
    EXPECT_EQ(clone_state().clone_base_offset, Point{});
    forget_clone_source(*source);
}

}  // namespace
}  // namespace velloro

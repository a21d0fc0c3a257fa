/*
 * Dries, marks and re-spreads the wet layer, visiting just the tiles that have been written. Each
 * undoable step opens its undo record before it touches a tile, and a layer without paint is left
 * alone.
 */
#include "engine/brush/wet_layer.h"

#include "engine/image/undo.h"

namespace velloro {
namespace {

// Calls visit(column, row) for the tiles under the rectangle that may hold paint.
template <class Visit>
void for_each_wet_tile(const ImageDoc& doc, const Rect& rect, Visit visit) {
    if (!doc.wet_present || !doc.wet_holds_paint) return;
    for_each_tile(rect.intersect(doc.bounds()), [&](int column, int row, const Rect&) {
        if (doc.wet_store.written(column, row)) visit(column, row);
    });
}

void set_wet_marks(ImageDoc& doc, const Rect& rect, Pixel mark) {
    // Stretches the rectangle so that one ending two or more rows or columns into a tile also
    // takes in the next tile; one ending after the first doesn't.
    const Rect reach{rect.top, rect.left, rect.bottom + tile_size - 1, rect.right + tile_size - 1};
    for_each_wet_tile(doc, reach, [&](int column, int row) {
        // A 0 must stay 0, since a mark alone would turn an empty pixel into paint.
        for (Pixel& wet : touch_wet_tile_for_undo(doc, column, row)) wet = wet == 0 ? 0 : (wet & ~wet_mark_bit) | mark;
    });
}

}  // namespace

void dry_wet_layer(ImageDoc& doc) {
    if (!doc.wet_present || !doc.wet_holds_paint) return;
    begin_undo(doc);
    for_each_wet_tile(doc, doc.bounds(), [&](int column, int row) {
        const TilePixels canvas = touch_tile_for_undo(doc, column, row);
        composite_wet_row(canvas, doc.wet_store.read_tile(column, row));
    });
    // Only after all tiles are composited, as they are read from this store.
    doc.wet_store.clear();
    doc.wet_holds_paint = false;
    doc.changed = true;
}

void mark_wet_pixels(ImageDoc& doc, const Rect& rect) { set_wet_marks(doc, rect, wet_mark_bit); }
void unmark_wet_pixels(ImageDoc& doc, const Rect& rect) { set_wet_marks(doc, rect, 0); }

Rect diffuse_wet_layer_again(ImageDoc& doc, const Rect& rect) {
    if (!doc.wet_present || !doc.wet_holds_paint) return {};
    begin_wet_undo(doc);
    // Marked paint doesn't spread, so the marks come off first and go back on over the whole area
    // the paint has reached.
    unmark_wet_pixels(doc, rect);
    const Rect region = diffuse_wet_layer(doc, rect, 1);
    mark_wet_pixels(doc, region);
    doc.changed = true;
    return region;
}

}  // namespace velloro

/*
 * Paints one dab: paint_dab picks a route by the current walker, and the plain, wet and clone
 * routes end in walk_dab_tiles, which runs the method's kernel tile by tile; the displacing route
 * and ripple clone hand the dab to span routines instead. The clone route prepares for itself,
 * because its offset also jitters and its source has to be read first. The grain shift is chosen
 * once for a dab, before any painting, and stays in last_grain_offset for the tiles and for
 * grain_offset().
 */
#include "engine/brush/walkers.h"

#include "base/random.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/displacement.h"
#include "engine/brush/grain.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/wet_layer.h"
#include "engine/image/undo.h"

namespace velloro {
namespace {

Point last_grain_offset;

// Scales a 16-bit random number to 0 up to limit - 1: 0x8000 with a limit of 200 gives 100. The
// product fits an int up to a limit of 32768.
int random_below(int limit) { return (random16() * limit) >> 16; }

void choose_grain_offset() {
    // Cleared before the test, so that a dab without random grain doesn't inherit the shift of an
    // earlier one.
    last_grain_offset = {};
    if (!current_variant_stroke_block().has_option(StrokeOption::random_grain)) return;
    last_grain_offset.h = random_below(grain_buffer().width());
    last_grain_offset.v = random_below(grain_buffer().height());
}

// A rectangle that ends exactly on the top or left edge still counts as touching.
bool lies_outside(const Rect& rect, const ImageDoc& doc) {
    return rect.top >= doc.height || rect.bottom < 0 || rect.left >= doc.width || rect.right < 0;
}

void show_clone_cursor(const StrokeTarget& target, const Dab& dab) {
    if (!dab.replayed) target.view.draw_clone_cursor(dab.centre + clone_state().clone_offset);
}

// What all but the clone walker begin with. False when the dab misses the picture.
bool prepare_dab(const StrokeTarget& target, const Dab& dab) {
    const bool clone_colour = current_variant_stroke_block().clone_colour;
    // The offset and the grain are settled before the miss test, so dabs beside the picture go
    // through these steps too, and the number of random draws doesn't depend on where a dab lands.
    if (clone_colour) fix_clone_offset(dab.centre);
    choose_grain_offset();
    if (lies_outside(dab.rect(), target.doc)) return false;
    if (clone_colour) show_clone_cursor(target, dab);
    return true;
}

// Runs the kernel on each tile under the rectangle. The source, if any, has the picture's coordinates.
void walk_dab_tiles(ImageDoc& doc, const Dab& dab, const Rect& rect, const PixMap& source = {}) {
    const PaintMethodRoutines& routines = paint_method_routines();
    const PaintKernel kernel = routines.kernels[static_cast<int>(mask_mode_of(doc))];
    const bool wet = routines.walker == Walker::wet;
    doc.changed = true;
    for_each_tile(rect.intersect(doc.bounds()), [&](int column, int row, const Rect& part) {
        const Point origin = tile_rect(column, row).top_left();
        const TilePixels pixels = (wet ? touch_wet_tile_for_undo : touch_tile_for_undo)(doc, column, row);
        // The mask origin, the part and the source bounds are relative to the tile's corner: a dab
        // that starts 4 pixels left of the tile has a mask origin of -4 across. The grain origin
        // stays in picture coordinates, so the grain runs on from tile to tile. The wet marker is
        // 0 while paint may still diffuse, because marked paint no longer spreads.
        kernel({
            .mask = dab.mask,
            .strengths = dab.strengths,
            .colour = routines.method == Method::erase ? doc.paper_colour : dab.colour,
            .mask_origin = dab.rect().top_left() - origin,
            .part = part.offset(Point{} - origin),
            .pixels = pixels.data(),
            .canvas = wet ? doc.canvas.read_tile(column, row).data() : pixels.data(),
            .grain_origin = origin + last_grain_offset,
            .source = {source.base, source.row_pixels, source.bounds.offset(Point{} - origin)},
            .wet_marker = current_variant_stroke_block().diffusion_radius > 0 ? 0 : mask_of(wet_mark_bit),
        });
    });
}

void jitter_clone_offset() {
    CloneState& clone = clone_state();
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const Tick now = TickCount();
    // A tick of 0 means no jitter yet, so the first dab passes at once. With an interval of 5 and
    // the last change at tick 100, the offset holds through 105 and moves at 106.
    if (clone.clone_jitter_tick != 0 && now <= clone.clone_jitter_tick + block.clone_jitter_interval) return;

    // Centres the shift around 0: a clone_jitter of 50 gives -25 to 24, and 0 gives no shift.
    const auto jitter = [&] { return (((Random() & 0xFFFF) * block.clone_jitter) >> 16) - block.clone_jitter / 2; };
    const int across = jitter();
    // This number is thrown away, but the draw counts: without it the other shift, and all later
    // random values from the same seed, would change.
    Random();
    clone.clone_offset = clone.clone_base_offset + Point{jitter(), across};
    clone.clone_jitter_tick = now;
}

void walk_dab_tiles_clone(const StrokeTarget& target, const Dab& dab) {
    const ImageDoc* source = clone_state().clone_source_doc;
    if (!source) return;
    // Both calls must come before clone_offset is read below. They also run for a dab that misses
    // the picture.
    fix_clone_offset(dab.centre);
    jitter_clone_offset();
    choose_grain_offset();
    Rect rect = dab.rect();
    if (lies_outside(rect, target.doc)) return;

    Point offset = clone_state().clone_offset;
    const bool at_random = current_variant_stroke_block().has_option(StrokeOption::random_clone_source);
    // Picks an offset that puts the whole dab inside the source. With a source 500 wide and a dab
    // 40 wide at left 100, the offset is -100 to 359, so the source is read from 0 to 459 onwards.
    // A source no larger than the dab in either direction keeps the ordinary offset.
    if (at_random && source->width > rect.width() && source->height > rect.height()) {
        offset.h = random_below(source->width - rect.width()) - rect.left;
        offset.v = random_below(source->height - rect.height()) - rect.top;
    }
    // Moves the source's bounds back into picture coordinates and keeps the part of the dab that
    // has source pixels.
    rect = rect.intersect(source->bounds().offset(Point{} - offset));
    if (rect.empty()) return;
    if (!at_random) show_clone_cursor(target, dab);
    if (paint_method_routines().method == Method::ripple_clone) return span_dab_clone_copy(target.doc, dab, rect);

    // All is read before any is painted, since the source may be this very picture.
    const Rect wide = rect.inset(-kernel_width, 0);
    // Read from the shifted place but passed on with the unshifted bounds, so that the kernels
    // find a source pixel under the position of the picture pixel it is meant for.
    const PixelImage pixels = read_pixel_rect(source->canvas, wide.offset(offset));
    walk_dab_tiles(target.doc, dab, rect, {pixels.pixels().data(), pixels.width(), wide});
}

}  // namespace

MaskMode mask_mode_of(const ImageDoc& doc) {
    if (!doc.mask_paint_on) return MaskMode::none;
    return doc.mask_paint_side ? MaskMode::inside : MaskMode::outside;
}

Point grain_offset() { return last_grain_offset; }

void paint_dab(const StrokeTarget& target, const Dab& dab) {
    switch (paint_method_routines().walker) {
    case Walker::plain:
        if (prepare_dab(target, dab)) walk_dab_tiles(target.doc, dab, dab.rect());
        break;
    case Walker::wet:
        if (prepare_dab(target, dab) && target.doc.wet_present) walk_dab_tiles(target.doc, dab, dab.rect());
        break;
    case Walker::displacing:
        // Until the stroke has a direction the dab is skipped entirely, before prepare_dab can
        // draw random numbers or move the crosshair.
        if (dab.stroke_angle && prepare_dab(target, dab)) walk_dab_tiles_direct(target.doc, dab);
        break;
    case Walker::clone: walk_dab_tiles_clone(target, dab); break;
    }
}

}  // namespace velloro

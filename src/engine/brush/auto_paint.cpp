/*
 * Places marks at random in a rectangle until the caller's stop test ends the run, then reports
 * their number and the area they may have touched. run_auto_painting goes round cells of the
 * rectangle, so that it works on one group of tiles for a while before it needs the next.
 * scatter_recorded_stroke stamps over the whole rectangle without cells. Both open their undo step
 * before the first mark. prepare_auto_clone_source belongs before a run, because the tile count
 * reads the clone offset that it settles.
 */
#include "engine/brush/auto_paint.h"

#include "base/random.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/dab_set.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/place_dab.h"
#include "engine/brush/stroke.h"
#include "engine/image/image_doc.h"
#include "engine/image/tile_pool.h"

namespace velloro {
namespace {

constexpr Tick ticks_per_cell = 300;
constexpr int spare_tiles = 10;

bool autopaint_needs_clone_source() { return clone_state().clone_source_doc && brush_needs_clone_source(); }

// What marks of that extent around their centres may touch when the centres lie in the rectangle.
Rect reach_of(const Rect& rect, const Rect& extent) {
    // Centres from 10 to 20 with an extent of -3 to 3 give 7 to 23, and 6 to 24 with the extra
    // pixel on each side.
    return Rect{rect.top + extent.top, rect.left + extent.left, rect.bottom + extent.bottom, rect.right + extent.right}
        .inset(-1, -1);
}

bool autopaint_rect_fits_cache(const ImageDoc& doc, const Rect& rect) {
    const Rect grown = reach_of(rect, get_dab_set_extent());
    int tiles = count_tiles_in_rect(doc, grown);
    if (autopaint_needs_clone_source()) {
        // Cloning also reads the source's tiles, at the place the offset leads to, and they take
        // room in the pool beside the painted ones.
        tiles += count_tiles_in_rect(*clone_state().clone_source_doc, grown.offset(clone_state().clone_base_offset));
    }
    return tiles <= tile_pool_count() - spare_tiles;
}

std::vector<Rect> cells_of(const Rect& rect, int columns, int rows) {
    const int width = rect.width() / columns, height = rect.height() / rows;
    std::vector<Rect> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cells.push_back(Rect::at(rect.left + column * width, rect.top + row * height, width, height));
        }
    }
    return cells;
}

FixedPoint random_position(const Rect& rect) {
    const Fixed x = to_fixed(rect.left) + random16() * rect.width();
    const Fixed y = to_fixed(rect.top) + random16() * rect.height();
    return {x, y};
}

Rect place_random_dab(ImageDoc& doc, const Rect& rect) {
    // Each draw is a statement of its own, which fixes the order: position, size, angle. As
    // arguments of one call they could be evaluated in any order, and the same random sequence
    // could give different dabs.
    const FixedPoint position = random_position(rect);
    const Fixed size = random16();
    const Fixed angle = random16();
    return place_oriented_dab(doc, position, size, angle, false);
}

}  // namespace

bool prepare_auto_clone_source() {
    if (!autopaint_needs_clone_source()) return true;
    if (clone_state().clone_aligned) clone_state().clone_offset = clone_state().clone_base_offset = {};
    // An armed offset would be fixed by the first dab, which here falls at a random place, so the
    // run is refused. An aligned source needs no such dab: its offset is zero.
    if (!clone_state().clone_aligned && clone_state().clone_offset_armed) return false;
    clone_state().clone_offset_armed = false;
    return true;
}

std::vector<Rect> cut_into_cached_cells(const ImageDoc& doc, const Rect& rect) {
    const auto tiles_along = [](int pixels) { return (pixels + tile_size - 1) / tile_size; };
    int columns = 1, rows = 1;
    while (true) {
        std::vector<Rect> cells = cells_of(rect, columns, rows);
        const bool more_columns = columns < tiles_along(doc.width), more_rows = rows < tiles_along(doc.height);
        const auto fits = [&](const Rect& cell) { return autopaint_rect_fits_cache(doc, cell); };
        // The second condition ends the search once there are as many columns and rows as the
        // document has tiles each way.
        if (std::ranges::all_of(cells, fits) || !(more_columns || more_rows)) return cells;

        const bool wide = cells.front().height() < cells.front().width();
        // Cuts across the longer side to keep cells compact, and turns to the other direction when
        // that one has reached its limit.
        ++((wide && more_columns) || !more_rows ? columns : rows);
    }
}

AutoPainted run_auto_painting(const StrokeTarget& target, const Rect& rect, DabsShown shown, const StopTest& stop) {
    const std::vector<Rect> cells = cut_into_cached_cells(target.doc, rect);
    begin_brush_undo(target.doc);

    // The first cell is painted for a time, and each of the others gets as many dabs as that took.
    int32_t dabs = 0, quota = 0;
    bool stopped = false;
    for (size_t index = 0; !stopped; index = (index + 1) % cells.size()) {
        const Tick start = TickCount();
        int32_t in_cell = 0;
        do {
            const Rect dab = place_random_dab(target.doc, cells[index]);
            if (shown == DabsShown::at_once) target.view.redraw(dab);
            ++in_cell;
            stopped = stop(++dabs);
        } while (!stopped && (index == 0 ? TickCount() - start <= ticks_per_cell : in_cell < quota));
        // Measured again on each round, so the quota follows the current speed of painting. It is
        // at least 1, because the loop places a dab before it tests anything.
        if (index == 0) quota = in_cell;
        target.view.redraw(reach_of(cells[index], get_dab_set_extent()));
    }
    clamp_wet_rect(target.doc);
    return {dabs, reach_of(rect, get_dab_set_extent())};
}

AutoPainted scatter_recorded_stroke(const StrokeTarget& target, const Rect& rect, const StopTest& stop) {
    // A stamp reaches as far as the recorded stroke's bounds around its centre, and the dabs on
    // its edge reach further by their own extent.
    AutoPainted painted{.changed = reach_of(reach_of(rect, get_recorded_stroke_bounds()), get_dab_set_extent())};
    begin_brush_undo(target.doc);
    for (; !stop(painted.marks); ++painted.marks) add_stamp(target, random_position(rect), true);
    return painted;
}

}  // namespace velloro

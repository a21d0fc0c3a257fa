/*
 * Builds the pixels of one tile part at a time for the screen. The constructor settles which
 * layers apply, for_each_part cuts a rectangle into parts, and compose turns each part into a
 * PixMap. Where no layer or reduction applies, that map points straight into the canvas tile;
 * otherwise the layers are built up in offscreen_, with scratch_ as a working buffer that
 * successive steps overwrite. Both buffers hold one tile, so a part must not cross a tile border.
 */
#include "engine/view/renderer.h"

#include "engine/brush/clone_source.h"
#include "engine/brush/wet_layer.h"
#include "engine/effects/grid.h"
#include "engine/image/floater.h"
#include "engine/image/row_blends.h"
#include "engine/view/blitters.h"
#include "engine/view/view_mapping.h"

namespace velloro {
namespace {

int round_up(int value, int step) { return (value + step - 1) / step * step; }

// Widens outwards: with a step of 4, an edge pair of 5 and 13 becomes 4 and 16. This relies on
// coordinates of 0 or more, since the division truncates towards zero.
Rect widen_to_multiples(const Rect& rect, int step) {
    return {rect.top / step * step, rect.left / step * step, round_up(rect.bottom, step), round_up(rect.right, step)};
}

// The part's first pixel, in its tile.
const Pixel* first_pixel(const TiledStore& store, const Rect& part) {
    return &store.read_tile(part.left / tile_size, part.top / tile_size)[index_in_tile(part.left, part.top)];
}

}  // namespace

Pixel& mask_overlay_colour() {
    // Handed out by reference, so an assignment through it changes the tint for all later
    // composing.
    static Pixel colour = make_pixel(255, 0, 0);
    return colour;
}

bool tracing_paper_possible(const ImageDoc& doc) {
    const ImageDoc* source = clone_state().clone_source_doc;
    // Equal bounds matter because compose_canvas samples the source at this document's own
    // coordinates.
    return source && source != &doc && source->bounds() == doc.bounds() && clone_state().clone_aligned;
}

// The flags are fixed here, so a renderer does not notice a grid, mask display or tracing paper
// switched on later. With a floater, tone_ stays off and the tone table is applied to the
// floater's rows instead.
ViewRenderer::ViewRenderer(const ImageDoc& doc, const RenderOptions& options)
    : doc_(doc),
      step_(options.self_reduce ? view_reduction(doc) : 1),
      floater_(options.is_current && peek_selection_extent(doc).value_or(SelectionExtent{}).on_floater),
      grid_(grid_settings().grid_shown && !options.is_preview),
      tint_(doc.mask_display_on && doc.mask_display_kind),
      tone_(!tone_preview().tone_table_identity && !options.is_preview && !floater_),
      tone_in_selection_(tone_ && peek_selection_extent(doc).value_or(SelectionExtent{}).is_mask()),
      tracing_(options.is_current && clone_state().tracing_paper_shown && tracing_paper_possible(doc)) {}

void ViewRenderer::for_each_part(const Rect& rect, const std::function<void(const Rect&, const Rect&)>& visit) const {
    const Rect shown = rect.intersect(compute_visible_rect(doc_)).intersect(doc_.bounds());
    // Widening uses the view's reduction even when step_ is 1, so that whoever shrinks the pixels
    // later still gets whole blocks. As the factors divide the tile size, no block is split
    // between two tiles.
    for_each_tile(widen_to_multiples(shown, view_reduction(doc_)),
                  [&](int, int, const Rect& part) { visit(part, rect_doc_to_window(doc_, part)); });
}

PixMap ViewRenderer::compose(const Rect& part) {
    // Grid lines are rounded from a tile's corner, so they stay put only when the whole tile is composed.
    const Rect area = grid_ ? tile_rect(part.left / tile_size, part.top / tile_size) : part;
    const Rect floater_rect = floater_ ? doc_.floater->bounds().offset(doc_.selection_rect.top_left()) : Rect{};
    const Rect overlap = area.intersect(floater_rect);
    // Unless they are sampled here, the pixels that the widening added beyond the picture are left out.
    const Rect bounds =
        step_ > 1 ? Rect::of_size(part.width() / step_, part.height() / step_) : part.intersect(doc_.bounds());

    // The quick way out: nothing is copied, and the row stride is that of the tile rather than of
    // the part.
    if (step_ == 1 && !grid_ && !tint_ && !tone_ && !tracing_ && overlap.empty() && !shows_wet_paint(part)) {
        return {first_pixel(doc_.canvas, part), tile_size, bounds};
    }
    // An opaque floater that covers the whole area overwrites each pixel, so the canvas is needed
    // only when some of it shows or the floater blends with it.
    if (overlap != area || floater_is_blended(doc_)) compose_canvas(area);
    if (!overlap.empty()) compose_floater(area, overlap);
    if (grid_) compose_grid(area);
    // The area may be a whole tile while only a part was asked for, so the map starts at the
    // part's corner but keeps the area's stride.
    return {composed_pixel(area, part.top_left()), area.width() / step_, bounds};
}

Pixel* ViewRenderer::composed_pixel(const Rect& area, Point point) {
    // With a step of 4 and an area 120 wide at the origin, the point v 8, h 12 is at 2 * 30 + 3 =
    // 63.
    return &offscreen_[(point.v - area.top) / step_ * (area.width() / step_) + (point.h - area.left) / step_];
}

bool ViewRenderer::shows_wet_paint(const Rect& part) const {
    return doc_.wet_present && doc_.wet_holds_paint &&
           doc_.wet_store.written(part.left / tile_size, part.top / tile_size);
}

// Packs the samples without gaps, so two stores sampled for the same part match index by index.
// The result lives in the buffer and is lost when that is next used.
std::span<Pixel> ViewRenderer::sample(const TiledStore& store, const Rect& part, Buffer& buffer) const {
    const int width = part.width() / step_;
    const std::span<Pixel> pixels = std::span(buffer).first(width * (part.height() / step_));
    sample_tile_reduced(first_pixel(store, part), step_, width, pixels);
    return pixels;
}

void ViewRenderer::compose_canvas(const Rect& part) {
    const std::span<Pixel> pixels = sample(doc_.canvas, part, offscreen_);
    if (shows_wet_paint(part)) composite_wet_row(pixels, sample(doc_.wet_store, part, scratch_));

    const ToneTable& table = tone_preview().tone_table;
    // The tone preview in a selection goes before tracing paper, and tracing paper before a tone
    // preview of the whole picture; at most one of them is applied. The tint follows, so its
    // colour is not changed by the tone table.
    if (tone_in_selection_) {
        map_selected_through_tone_table(pixels, table);
    } else if (tracing_) {
        blend_half_rows(pixels, sample(clone_state().clone_source_doc->canvas, part, scratch_));
    } else if (tone_) {
        map_row_through_tone_table(table, pixels, pixels);
    }
    if (tint_) tint_by_mask(pixels, {mask_overlay_colour(), doc_.mask_display_half, doc_.mask_paint_side});
}

void ViewRenderer::compose_floater(const Rect& part, const Rect& overlap) {
    // The floater is sampled at the same places as the canvas.
    const int left = round_up(overlap.left, step_);
    const int count = (round_up(overlap.right, step_) - left) / step_;
    // An overlap can fall between two samples: with a step of 4, columns 5 to 7 round up to 8 on
    // both sides. Going on would also ask for a row of 7 - 8 = -1 pixels.
    if (count == 0) return;
    const Point origin = doc_.selection_rect.top_left();
    const std::span<Pixel> whole_row = std::span(scratch_).first(overlap.right - left);
    const std::span<Pixel> row = whole_row.first(count);

    for (int y = round_up(overlap.top, step_); y < overlap.bottom; y += step_) {
        read_pixel_row(doc_.floater->canvas, y - origin.v, left - origin.h, whole_row);
        // Packs the row in place. Reading at x * step_ is never behind writing at x, so no pixel
        // is overwritten before it is read.
        for (int x = 0; step_ > 1 && x < count; ++x) row[x] = whole_row[x * step_];
        // Asks the table itself, because tone_ is false whenever there is a floater.
        if (!tone_preview().tone_table_identity) map_row_through_tone_table(tone_preview().tone_table, row, row);

        const std::span<Pixel> under(composed_pixel(part, {y, left}), count);
        if (floater_is_blended(doc_)) {
            blend_floater_row_masked(doc_, under, row);
        } else {
            std::ranges::copy(row, under.begin());
        }
    }
}

void ViewRenderer::compose_grid(const Rect& tile) {
    // Counts a whole tile's samples, which fits because compose widens the area to the tile when
    // the grid is shown.
    const std::span<Pixel> pixels = std::span(offscreen_).first(tile_pixel_count / step_ / step_);
    const GridSettings& grid = grid_settings();
    // When the lines go to scratch_, the averaging below takes in the entire buffer, so the
    // drawing has to fill every pixel and not only the lines; earlier steps leave their data
    // there.
    const std::span<Pixel> lines = grid.transparent ? pixels : std::span(scratch_).first(pixels.size());
    draw_grid_into_buffer_reduced(grid, lines, tile, step_);
    if (!grid.transparent) blend_half_rows(pixels, lines);
}

}  // namespace velloro

/*
 * Marks parts of a document's window as invalid and draws its picture there. The inval functions
 * map document rectangles to the window and leave the drawing to a later update, which
 * render_doc_update() carries out; render_doc_rect() draws at once. Both ways of drawing go
 * through draw_parts(), and doc_content_rect() tells how much of the window belongs to the
 * picture.
 */
#include "app/document/redraw.h"

#include "app/document/ants_cover.h"
#include "app/document/doc_window.h"
#include "app/document/documents.h"
#include "app/document/view_commands.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/window_events.h"
#include "base/scoped.h"
#include "engine/view/view_mapping.h"
#include "kit/drawing.h"

namespace velloro {
namespace {

constexpr Pixel surround_grey = 0x606060;

// False while update_doc_window() runs, so that its redraw is finished whatever input is waiting.
bool update_may_be_interrupted = true;

RenderOptions window_options(const ImageDoc& doc) {
    return {.is_current = &doc == current_doc(), .self_reduce = !prefs().shrink_by_copy_bits};
}

bool user_input_pending() { return EventAvail(mask_of(EventKind::mouse_down) | mask_of(EventKind::key_down)); }

// Draws the parts of the rectangle whose place in the window `wanted` accepts.
void draw_parts(const ImageDoc& doc, const Rect& rect, const RenderOptions& options,
                const std::function<bool(const Rect&)>& wanted) {
    const ClipScope clip(doc.image_area);
    ViewRenderer renderer(doc, options);
    renderer.for_each_part(rect, [&](const Rect& part, const Rect& window_rect) {
        // A part that is turned down is not composed either, which saves the greater work.
        if (wanted(window_rect)) CopyBits(renderer.compose(part), window_rect);
    });
}

}  // namespace

void inval_window_rect(const ImageDoc& doc, const Rect& rect) {
    forget_ants_cover();  // every change to the outlines, the handles or the view invalidates where the ants lie
    const WindowPtr window = window_of(doc);
    if (!window) return;
    const PortScope port(window);
    InvalRect(rect.intersect(port_rect(window)));
}

void inval_doc_rect(const ImageDoc& doc, const Rect& rect) {
    // An empty rectangle must be caught first, because widening it by a pixel on each side would
    // give it an area.
    if (!rect.empty()) inval_window_rect(doc, rect_doc_to_window(doc, rect).inset(-1, -1));
}

// The rectangle is cut down to the port in inval_window_rect().
void inval_doc_window(const ImageDoc& doc) { inval_window_rect(doc, wide_open_rect); }

void inval_wet_rect() {
    const ImageDoc* doc = current_doc();
    if (doc && doc->wet_present && doc->wet_holds_paint) inval_doc_rect(*doc, doc->wet_rect);
}

void draw_doc_rect(const ImageDoc& doc, const Rect& rect, const RenderOptions& options) {
    draw_parts(doc, rect, options, [](const Rect&) { return true; });
}

void render_doc_rect(const ImageDoc& doc, const Rect& rect) {
    const WindowPtr window = window_of(doc);
    if (!window) return;
    const PortScope port(window);
    draw_doc_rect(doc, rect, window_options(doc));
}

void render_doc_update(const ImageDoc& doc) {
    RGBForeColor(surround_grey);
    // Paints only what the picture leaves free of the content.
    PaintRgn(Region(doc_content_rect(doc)).subtract(doc.image_area));
    RGBForeColor(black_pixel);

    // Input is looked for only once a redraw has proved slow, as one from the swap file is: a quick one is not torn.
    const Tick start = TickCount();
    const Region needed = visible_region(window_of(doc));
    bool interrupted = false;
    // One document pixel more on each side takes in those that the region cuts through; parts that
    // miss it are turned down below.
    const Rect rect = rect_window_to_doc(doc, needed.bounds()).inset(-1, -1);
    draw_parts(doc, rect, window_options(doc), [&](const Rect& window_rect) {
        if (!needed.touches(window_rect)) return false;
        // With a start at tick 100, input is looked for from tick 102. Once interrupted, the
        // redraw stays so for all remaining parts.
        interrupted = interrupted || (update_may_be_interrupted && TickCount() > start + 1 && user_input_pending());
        // Puts the undrawn part back into the update region, so that a later update draws it.
        if (interrupted) InvalRgn(needed.intersect(window_rect));
        return !interrupted;
    });
}

void update_doc_window(const ImageDoc& doc) {
    const WindowPtr window = window_of(doc);
    if (!window || update_region(window).empty()) return;
    const ScopedValue in_full(update_may_be_interrupted, false);
    force_window_update(window);
}

Rect doc_content_rect(const ImageDoc& doc) {
    const WindowPtr window = window_of(doc);
    if (!window) return doc.image_area;
    const Rect port = port_rect(window);
    if (full_window_mode() && &doc == current_doc()) return port;
    // A port of 500 by 400 leaves 485 by 385 for the picture, next to the bands.
    return Rect::of_size(port.width() - scroll_band, port.height() - scroll_band);
}

}  // namespace velloro

/*
 * Zooms, scrolls and fits the document window, and switches the overlays and the full window mode.
 * Changes of view follow one order: take what depends on the old view, change zoom or scroll, then
 * bring window, scroll bars and title up to date. The full_window state is shared by them: while
 * it is on, windows are laid out to fill the space, and the views remembered per zoom level are
 * neither stored nor used.
 */
#include "app/document/view_commands.h"

#include "app/document/doc_window.h"
#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "engine/brush/clone_source.h"
#include "engine/effects/grid.h"
#include "engine/view/view_mapping.h"
#include "kit/drawing.h"
#include "kit/session.h"
#include "resources/document/window.h"

namespace velloro {
namespace {

struct FullWindow {
    bool on = false;
    // Taken before the mode maximises the frame, so that leaving it shrinks only a frame that the
    // mode itself enlarged.
    bool frame_was_zoomed = false;
};

FullWindow full_window;

// The bottom right corner serves as a size, {height, width}, which holds only as long as the
// content rectangle starts at {0, 0}.
Point content_size(const ImageDoc& doc) { return doc_content_rect(doc).bottom_right(); }

// Goes by the document's present zoom, with min_zoom at index 0, so what it returns changes once
// doc.zoom is assigned.
std::optional<ZoomMemory>& zoom_memory(ImageDoc& doc) { return doc.zoom_memory[doc.zoom - min_zoom]; }

void remember_zoom_view(ImageDoc& doc) { zoom_memory(doc) = {scroll_position(doc), content_size(doc)}; }

// The grid lies over every document.
void redraw_overlays() {
    for (const ImageDoc* doc : document_table()) inval_doc_window(*doc);
    update_menus();
}

// Handed to fill_desk for the time the mode is on. A frame that is no longer maximised ends the
// mode; otherwise the window is laid out again.
void follow_frame_size() {
    if (!is_frame_maximised()) return fullscreen_leave();
    window_object_of(*current_doc())->layout();
}

}  // namespace

void set_zoom(int level, std::optional<Point> centre) {
    if (!current_doc()) return;
    ImageDoc& doc = *current_doc();
    DocWindowObject& object = *window_object_of(doc);
    // Converted before the zoom changes, as the mapping depends on it. The view is stored below
    // for the same reason: after the assignment it would land in the new level's slot.
    const Point point = point_window_to_doc(doc, centre.value_or(doc_content_rect(doc).centre()));

    if (!full_window.on && level != doc.zoom) remember_zoom_view(doc);
    doc.zoom = std::clamp(level, min_zoom, max_zoom);
    const std::optional<ZoomMemory> memory = full_window.on ? std::nullopt : zoom_memory(doc);
    if (full_window.on) {
        object.layout();
    } else {
        object.resize_content(memory ? memory->window_size : content_size(doc));
    }
    // An explicit centre wins over the remembered scroll position, though the remembered window
    // size has been used even then. A level without a memory keeps the window's size and the point
    // in the centre.
    memory && !centre ? set_scroll_position(doc, memory->scroll) : centre_view_on(doc, point);
    object.update_scrollbars();
    set_window_title(doc);
    update_menus();
}

void view_scroll_by(ImageDoc& doc, int dh, int dv) {
    // A reduced view moves by whole window pixels.
    const Point before = scroll_position(doc);
    set_scroll_position(doc, before + size_window_to_doc(doc, size_doc_to_window(doc, {dv, dh})));
    DocWindowObject& object = *window_object_of(doc);
    object.update_scrollbars();

    // Worked out from where the view really ended up, not from what was asked for. A view that
    // moves down gives a negative shift, as the pixels move up. ScrollRect moves what is already
    // drawn, and only the strip it uncovers is invalidated.
    const Point shift = size_doc_to_window(doc, before - scroll_position(doc));
    if (shift == Point{}) return;
    const PortScope port(object.window());
    InvalRgn(ScrollRect(doc_content_rect(doc), shift.h, shift.v));
}

void fit_window_to_document(ImageDoc& doc, bool shrink) {
    DocWindowObject& object = *window_object_of(doc);
    object.layout();
    if (shrink && !full_window.on) object.resize_content({doc.image_area.height(), doc.image_area.width()});
    set_window_title(doc);
    update_menus();
}

void toggle_tracing_paper() {
    if (!current_doc() || !tracing_paper_possible(*current_doc())) return;
    bool& shown = clone_state().tracing_paper_shown;
    shown = !shown;
    // Grid and tracing paper exclude each other: showing one hides the other, here and in
    // toggle_grid. Hiding one does not bring the other back.
    if (shown) grid_settings().grid_shown = false;
    redraw_overlays();
}

void toggle_grid() {
    if (!current_doc()) return error_alert(ViewText::grid_needs_picture);
    bool& shown = grid_settings().grid_shown;
    shown = !shown;
    if (shown) clone_state().tracing_paper_shown = false;
    redraw_overlays();
}

bool full_window_mode() { return full_window.on; }

void zoom_command(int level) {
    if (!current_doc()) return error_alert(ViewText::zoom_needs_picture);
    if (current_doc()->zoom != level) set_zoom(level);
}

void toggle_full_window() {
    if (!current_doc()) return error_alert(ViewText::full_window_needs_picture);
    full_window.on ? fullscreen_leave() : fullscreen_enter();
}

void fullscreen_enter() {
    if (full_window.on || !current_doc()) return;
    full_window = {.on = true, .frame_was_zoomed = is_frame_maximised()};
    // The frame is maximised before follow_frame_size is handed over, because that function leaves
    // the mode as soon as it finds the frame not maximised.
    maximise_frame(true);
    fill_desk(current_doc_window(), follow_frame_size);
    window_object_of(*current_doc())->layout();
    update_menus();
}

void fullscreen_leave() {
    // The flag is cleared before anything else, so a call that comes back here through
    // follow_frame_size while the frame shrinks returns at once. The mode has to be left while
    // there still is a current document, as its window is laid out below.
    if (!std::exchange(full_window.on, false)) return;
    leave_desk_filling(current_doc_window());
    if (!full_window.frame_was_zoomed) maximise_frame(false);
    window_object_of(*current_doc())->layout();
    update_menus();
}

}  // namespace velloro

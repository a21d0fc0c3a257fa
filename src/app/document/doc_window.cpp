/*
 * Ties a document to its window: sizing it around the picture, keeping the scroll bars in step
 * with the view, and drawing picture, overlays and frame in that order. Whatever changes the
 * window's size ends in layout, which places the bars, lays out the image area, updates the bars'
 * values and invalidates the window. Several actions first make the document current, and some do
 * nothing more than that when it was not.
 */
#include "app/document/doc_window.h"

#include "app/document/documents.h"
#include "app/document/marquee.h"
#include "app/document/redraw.h"
#include "app/document/window_frame.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"

namespace velloro {
namespace {

constexpr int least_window_side = 100;  // the frame's icons, and a scroll bar that still works

// What a document window's content can cover of the desk.
Rect room_on_desk() {
    Rect room = desk_rect().inset(window_border, window_border);
    // The inset has already taken a border off the top, so only the rest of the title bar is
    // added: with a border of 1 and a bar of 20, the room starts 20 down.
    room.top += title_bar_height(WindowKind::document) - window_border;
    return room;
}

// A window's bounds around all of the picture, from that top left corner, or as much of that as the desk holds.
Rect bounds_around_picture(const ImageDoc& doc, Point top_left) {
    const Point size = size_doc_to_window(doc, {doc.height, doc.width});
    const auto side = [](int picture, int room) {
        // The least side wins over the room, so near the desk's edge a window can reach past it.
        // With a band of 16 and room for 250, a picture side of 300 gives 250, one of 120 gives
        // 136 and one of 20 gives 100.
        return std::max(std::min(picture + scroll_band, room), least_window_side);
    };
    const Point room = room_on_desk().bottom_right() - top_left;
    return Rect::at(top_left.h, top_left.v, side(size.h, room.h), side(size.v, room.v));
}

WindowPtr new_doc_window(const ImageDoc& doc) {
    return NewWindow({.bounds = bounds_around_picture(doc, room_on_desk().top_left()),
                      .close_box = true,
                      .zoom_box = true,
                      .grow_box = true});
}

}  // namespace

// The base is built first, while `doc` still holds the document; only then is it moved into doc_.
DocWindowObject::DocWindowObject(ImageDocPtr doc)
    : WindowObject(new_doc_window(*doc)),
      doc_(std::move(doc)),
      vertical_bar_(NewControl(window(), Orientation::vertical, vertical_bar_rect(port_rect(window())))),
      horizontal_bar_(NewControl(window(), Orientation::horizontal, horizontal_bar_rect(port_rect(window())))) {}

bool DocWindowObject::is_current() const { return doc_.get() == current_doc(); }

void DocWindowObject::layout() {
    const Rect port = port_rect(window());
    set_control_rect(vertical_bar_, vertical_bar_rect(port));
    set_control_rect(horizontal_bar_, horizontal_bar_rect(port));
    set_frame_tooltips(*doc_);
    // Done before update_scrollbars, which reads the limits and the visible part from the view.
    lay_out_image_area(*doc_, doc_content_rect(*doc_));
    update_scrollbars();
    inval_doc_window(*doc_);
}

void DocWindowObject::update_scrollbars() {
    const Point limit = max_scroll_position(*doc_);
    const Rect visible = compute_visible_rect(*doc_);
    const bool shown = frame_shows_controls(*doc_);
    const auto set = [shown](ControlHandle bar, int value, int maximum, int page) {
        // The visible extent serves as the page.
        SetCtlMax(bar, maximum, page);
        SetCtlValue(bar, value);
        set_control_shown(bar, shown);
    };
    set(vertical_bar_, doc_->scroll_v, limit.v, visible.height());
    set(horizontal_bar_, doc_->scroll_h, limit.h, visible.width());
}

// `size` leaves out the scroll bars; their band is added here.
void DocWindowObject::resize_content(Point size) {
    // An enlarged view shows whole pixels, unless that would push a scroll bar off the desk.
    const Point whole = size_doc_to_window(*doc_, size_window_to_doc(*doc_, size));
    // Measured from where the window stands now, not from the desk's corner.
    const Point room = room_on_desk().bottom_right() - window_bounds(window()).top_left();
    const auto side = [](int asked, int rounded, int limit) {
        // Decided for each side apart. With a band of 16 and a limit of 215, a side asked as 199
        // and rounded to 204 would need 220, so 199 is kept.
        return std::max((rounded + scroll_band <= limit ? rounded : asked) + scroll_band, least_window_side);
    };
    SizeWindow(window(), side(size.h, whole.h, room.h), side(size.v, whole.v, room.v));
    layout();
}

void DocWindowObject::update() {
    render_doc_update(*doc_);
    // The marquee and the tool's marks belong to the current document alone, and go over the
    // finished picture.
    if (is_current()) {
        redraw_marquee();
        current_tool().redraw(*doc_);
    }
    draw_doc_window_frame(*doc_);
}

void DocWindowObject::drag(const EventRecord& event) {
    activate_document(*doc_);
    WindowObject::drag(event);
}

void DocWindowObject::grow(const EventRecord& event) {
    activate_document(*doc_);
    InitCursor();
    const Point smallest{least_window_side, least_window_side};
    // Without a new size from the drag, the window keeps its layout.
    if (const auto size = GrowWindow(window(), event.where, smallest, desk_rect().bottom_right())) {
        // The band comes off because resize_content adds it again.
        resize_content(*size - Point{scroll_band, scroll_band});
    }
}

Rect DocWindowObject::best_zoom_rect() const { return bounds_around_picture(*doc_, room_on_desk().top_left()); }

void DocWindowObject::zoom(bool zoom_out) {
    if (!is_current()) return activate_document(*doc_);
    // Worked out afresh before each zoom, since it depends on the picture's size and the view.
    set_standard_state(window(), best_zoom_rect());
    ZoomWindow(window(), zoom_out);
    layout();
}

// Closing never asks, so a click meant only to bring a window forward must not close it.
void DocWindowObject::close() {
    // close_current_document is not told which document to close, so this one has to be current by
    // then.
    if (!is_current()) return activate_document(*doc_);
    close_current_document();
}

}  // namespace velloro

/*
 * Turns a press in the document window into one of two drags: spanning a marquee or moving a
 * floater. A press outside the selection drops it and starts a new marquee; a press inside lifts
 * the selection, unless it floats already, and then moves it. Both drags write doc.selection_rect
 * at every step, and their idle and mouse_up functions share one marquee through a shared_ptr,
 * which lives as long as the Tracking does.
 */
#include "app/document/selection_tool.h"

#include "app/document/documents.h"
#include "app/document/marquee.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/image/floater.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

// The last place at which a window pixel's worth of the picture starts.
Point last_corner(const ImageDoc& doc) {
    // With a height of 100 and a reduction of 4 the last row is 96. A picture smaller than one
    // window pixel gives 0, not a negative place.
    return {std::max(doc.height - view_reduction(doc), 0), std::max(doc.width - view_reduction(doc), 0)};
}

Point clamp_point(Point point, Point low, Point high) {
    // Both bounds are included. The low one is applied last, so it wins should high lie below it,
    // a case std::clamp leaves undefined.
    return {std::max(std::min(point.v, high.v), low.v), std::max(std::min(point.h, high.h), low.h)};
}

// The document's pixel under the pointer, or the nearest that is in view.
Point pixel_in_view(const ImageDoc& doc, Point where) {
    const Rect visible = compute_visible_rect(doc);
    const Point pixel = clamp_point(point_window_to_doc(doc, where), visible.top_left(), visible.bottom_right());
    return clamp_point(pixel, {}, last_corner(doc));
}

// The shorter distance sets the side and each direction keeps its sign: from {10, 10} to {7, 30}
// the distances are -3 and 20, so the corner becomes {7, 13}.
Point constrain_square(Point anchor, Point corner) {
    const Point distance = corner - anchor;
    const int side = std::min(std::abs(distance.v), std::abs(distance.h));
    return anchor + Point{distance.v < 0 ? -side : side, distance.h < 0 ? -side : side};
}

bool marquee_is_big_enough(const ImageDoc& doc) {
    // Tells a drag from a click. One side over the limit is enough, so a long thin marquee counts.
    // At a magnification of 8 a side must exceed 8 window pixels; at 4 or less it must exceed 4.
    const int click_slop = std::max(view_magnification(doc), 4);
    const Rect rect = selection_window_rect(doc);
    return rect.height() > click_slop || rect.width() > click_slop;
}

// Selects what lies under that rectangle of the window.
void select_window_rect(ImageDoc& doc, const Rect& rect) {
    // A rectangle wholly outside the picture leaves nothing after the intersection, and then the
    // selection ends instead of staying on with an empty rectangle.
    doc.selection_rect = rect_window_to_doc(doc, rect).intersect(doc.bounds());
    if (doc.selection_rect.empty()) return clear_rect_selection(doc);
    set_rect_selection(doc);
}

// Spans the marquee between the anchor and the pointer.
Tracking track_marquee(ImageDoc& doc, Point anchor) {
    const auto marquee = std::make_shared<TrackingMarquee>(doc);
    const auto follow = [&doc, anchor, marquee](const EventRecord& event) {
        Point corner = pixel_in_view(doc, event.where);
        if (event.modifiers.command) corner = constrain_square(anchor, corner);
        Rect rect = Rect::spanning(anchor, corner);
        // The corners name pixels that belong to the selection, while bottom and right lie just
        // past it. Adding a window pixel's worth takes in the last one: at a reduction of 1,
        // corners 5 and 9 give the edges 5 and 10. The intersection cuts off what this adds beyond
        // the picture.
        rect.bottom += view_reduction(doc);
        rect.right += view_reduction(doc);
        doc.selection_rect = rect.intersect(doc.bounds());
        marquee_is_big_enough(doc) ? marquee->draw() : marquee->erase();
    };
    const auto finish = [&doc, follow, marquee](const EventRecord& event) {
        // The release may be somewhere the last idle call did not see, so it is followed too
        // before the size is judged. A marquee that is too small ends the selection, also when an
        // existing one was being resized.
        follow(event);
        marquee->end();
        if (!marquee_is_big_enough(doc)) return clear_rect_selection(doc);
        select_window_rect(doc, selection_window_rect(doc));
    };
    return {follow, finish};
}

// The floater shows where it was until the release; only its border moves.
Tracking track_floater(ImageDoc& doc, Point press) {
    const auto marquee = std::make_shared<TrackingMarquee>(doc);
    const Rect origin = doc.selection_rect;
    const auto follow = [&doc, origin, marquee, start = pixel_in_view(doc, press)](const EventRecord& event) {
        // Counted from the rectangle at the press, not from the previous step, so nothing adds up
        // during the drag, and returning to the start restores the origin exactly.
        doc.selection_rect = origin.offset(pixel_in_view(doc, event.where) - start);
        marquee->draw();
    };
    const auto finish = [&doc, origin, follow, marquee](const EventRecord& event) {
        follow(event);
        marquee->end();
        inval_doc_rect(doc, origin);
        inval_doc_rect(doc, doc.selection_rect);
        update_menus();
    };
    return {follow, finish};
}

// The marquee's corner that is farthest from the press.
Point far_corner(const ImageDoc& doc, Point press) {
    const Rect& rect = doc.selection_rect;
    const Point pixel = point_window_to_doc(doc, press);
    // Works on one axis at a time. For edges 10 and 50 at a reduction of 1, a press at 12 is
    // nearer to 10 and anchors at 49, the last pixel inside; a press at 45 anchors at 10. The
    // marquee then grows from that anchor, so the edges near the pointer are the ones that move.
    const auto far_edge = [&](int at, int low, int high) {
        return std::abs(at - low) < std::abs(at - high) ? high - view_reduction(doc) : low;
    };
    const Point corner{far_edge(pixel.v, rect.top, rect.bottom), far_edge(pixel.h, rect.left, rect.right)};
    return clamp_point(corner, {}, last_corner(doc));
}

class SelectionTool : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        SetCursor(Cursor::cross);
        const auto extent = peek_selection_extent(doc);
        // Shift resizes a rectangle that has not been lifted, wherever the press falls, so this
        // comes before the hit test.
        if (extent && extent->rectangular && !extent->on_floater && event.modifiers.shift) {
            return track_marquee(doc, far_corner(doc, event.where));
        }
        if (!hit_test_selection(doc, event.where)) {
            drop_selection(doc);
            return track_marquee(doc, pixel_in_view(doc, event.where));
        }
        // A hit means there is a selection, so extent holds a value here. It was read before the
        // lift and tells how things stood at the press. Option leaves the pixels in the picture:
        // on the first lift through the copy argument, and for an existing floater by pasting it
        // down before it moves on.
        if (!extent->on_floater) {
            if (!lift_selection(doc, extent->rectangular, event.modifiers.option)) return std::nullopt;
            doc.floater_active = true;
        } else if (event.modifiers.option) {
            paste_floater_into_image(doc, floater_is_blended(doc), progress_dialog());
        }
        return track_floater(doc, event.where);
    }

    void adjust_cursor(ImageDoc& doc, const EventRecord& event) override {
        const bool moves =
            hit_test_selection(doc, event.where) && !(event.modifiers.shift && peek_selection_extent(doc)->rectangular);
        moves ? InitCursor() : SetCursor(Cursor::cross);
    }

    void double_click() override {
        ImageDoc* doc = current_doc();
        if (!doc) return;
        peek_selection_extent(*doc) ? drop_selection(*doc) : select_visible_area(*doc);
    }

private:
    static void select_visible_area(ImageDoc& doc) { select_window_rect(doc, doc.image_area); }
};

}  // namespace

std::unique_ptr<Tool> make_selection_tool() { return std::make_unique<SelectionTool>(); }

bool hit_test_selection(const ImageDoc& doc, Point point) {
    const auto extent = peek_selection_extent(doc);
    if (!extent) return false;
    if (extent->rectangular) return selection_window_rect(doc).contains(point);

    const FixedPoint in_doc = point_window_to_doc_fixed(doc, point);
    if (!extent->on_floater) return find_selected_outline_at(in_doc, doc.outlines);
    // A floater's outlines are measured from its own top left corner, so the selection's position
    // is taken off first: with the selection's left at 40, a point at 50 is looked up at 10.
    const FixedPoint in_floater{subtract_saturated(in_doc.x, to_fixed(doc.selection_rect.left)),
                                subtract_saturated(in_doc.y, to_fixed(doc.selection_rect.top))};
    return find_selected_outline_at(in_floater, doc.floater->outlines);
}

}  // namespace velloro

// The outline selection tool: it picks outlines, and moves, copies, scales, skews and rotates them.
#include "app/document/redraw.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_tools.h"
#include "app/outlines/outline_view.h"
#include "engine/outlines/handles.h"
#include "engine/outlines/measures.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

// Multiplied by the view scale before the search, since outline_under measures the distance in the
// document and not in the window.
constexpr int edge_tolerance = 2;  // window pixels

std::optional<int> handle_under(const ImageDoc& doc, Point where) {
    return find_selection_handle(doc.outlines, point_window_to_doc_fixed(doc, where), get_view_scale(doc));
}

// A near edge wins over an interior: a press just beside the edge of a small outline takes that
// one, even when the point also lies inside a larger one. Only when no edge is within reach does
// the search ask which outline contains the point. Null means that the press hit nothing.
Outline* outline_under(ImageDoc& doc, Point where) {
    const FixedPoint point = point_window_to_doc_fixed(doc, where);
    const auto edge = path_nearest_point(point, edge_tolerance * get_view_scale(doc), doc.outlines, Among::all);
    return edge ? edge->owner : find_outline_at(point, doc.outlines);
}

// Without Command a handle scales, whichever it is. With Command the place of the handle decides:
// handle 0, a corner, rotates, and handle 1, in the middle of an edge, skews.
DragKind drag_kind(int handle, Modifiers modifiers) {
    if (!modifiers.command) return DragKind::scale;
    return is_corner_handle(handle) ? DragKind::rotate : DragKind::skew;
}

// The table is indexed by handle number, which runs clockwise from the top left, with the corners
// at 0, 2, 4 and 6. It must keep the order that handle_position uses, or the cursor will show the
// wrong direction.
CursorId handle_cursor(int handle, DragKind kind) {
    // Each is named after the edge or the diagonal that it shows.
    constexpr std::array<CursorId, handle_count> scaling{
        Cursor::scale_top_left,     Cursor::scale_vertical, Cursor::scale_top_right,   Cursor::scale_horizontal,
        Cursor::scale_bottom_right, Cursor::scale_vertical, Cursor::scale_bottom_left, Cursor::scale_horizontal};
    if (kind == DragKind::scale) return scaling[handle];
    if (kind == DragKind::rotate) return Cursor::rotate;
    return is_side_handle(handle) ? Cursor::skew_horizontal : Cursor::skew_vertical;
}

// Each copy goes before its original, and is selected in its place.
void duplicate_selected_outlines(OutlineList& list) {
    for (auto outline = list.begin(); outline != list.end(); ++outline) {
        // The copy is taken while the original is still selected, so it carries the mark that the
        // next line takes off the original. As it goes in before the iterator, the loop does not
        // meet it again: A selected and B not becomes a selected copy of A, then A, then B. The
        // iterator has to stay on the original through the insertion.
        if (outline->selected) list.insert(outline, *outline);
        outline->selected = false;
    }
}

// What a drag shows for a place of the pointer (null keeps what is shown), and what it does at the last one.
struct Drag {
    // The returned function is called twice, once to draw the figure and once more to invert it
    // away, so it must hold its coordinates by value and draw the same pixels both times.
    std::function<std::function<void()>(const EventRecord&)> figure;
    std::function<void(OutlineList&, const EventRecord&)> finish;
};

// The outlines, and the mask with them, change only at the release.
Tracking track_drag(ImageDoc& doc, const EventRecord& press, const Drag& drag) {
    // Shared by the two closures, which are called after track_drag has returned, so that the
    // release erases the same frame that the moves have drawn.
    struct State {
        RubberFigure frame;
        Point pointer;
    };
    // The handles have to be gone, and the window up to date, before the first inverted figure is
    // drawn. A later repaint beneath the figure would make its erasure leave marks instead of
    // removing them.
    set_handles_hidden(doc, true);
    update_doc_window(doc);
    const auto state = std::make_shared<State>(State{{doc, grey_pattern}, press.where});
    const auto follow = [state, drag](const EventRecord& event) {
        // The pointer starts at the place of the press, so nothing is drawn until the mouse has
        // moved. Events at an unchanged place are dropped, even when the modifiers differ.
        if (std::exchange(state->pointer, event.where) == event.where) return;
        if (auto figure = drag.figure(event)) state->frame.show(std::move(figure));
    };
    return {follow, [&doc, state, drag, follow](const EventRecord& event) {
                // The release is followed like a move, so that a drag which keeps state, such as a
                // transform, has taken in the last point before finish uses it. The frame is then
                // erased while the pixels under it are still those it was drawn on, and only after
                // that do the handles and outlines change.
                follow(event);
                state->frame.erase();
                set_handles_hidden(doc, false);
                change_outlines(doc, [&](OutlineList& list) { drag.finish(list, event); });
            }};
}

Drag transform_drag(const ImageDoc& doc, const EventRecord& press, int handle) {
    // One HandleDrag serves both closures: figure updates its transform as the pointer moves, and
    // finish applies the transform that was tracked last.
    const auto drag =
        std::make_shared<HandleDrag>(drag_kind(handle, press.modifiers), handle, selected_outlines_bounds(doc.outlines),
                                     point_window_to_doc_fixed(doc, press.where));
    const auto figure = [&doc, drag](const EventRecord& event) -> std::function<void()> {
        // When track returns false, the null figure leaves the frame on the screen as it was.
        if (!drag->track(point_window_to_doc_fixed(doc, event.where), event.modifiers.shift)) return nullptr;
        std::vector<FixedPoint> corners;
        // Handles 0, 2, 4 and 6 are the corners of the bounds, and the second 0 closes the frame.
        // Just this transformed box is drawn during the drag, not the outlines themselves.
        for (const int corner : {0, 2, 4, 6, 0})
            corners.push_back(drag->transform()(handle_position(drag->bounds(), corner)));
        return [&doc, corners] { draw_path(doc, corners); };
    };
    return {figure, [drag](OutlineList& list, const EventRecord&) { drag->apply_to_selected(list); }};
}

Drag move_drag(const ImageDoc& doc, Point press) {
    // The boxes of the selected outlines are joined into one region, so overlapping boxes show a
    // common border. The selection must be final before this runs.
    Region frame;
    for (const Outline& outline : doc.outlines) {
        if (outline.selected) frame = frame.unite(outline_window_rect(doc, outline.bounds));
    }
    const auto figure = [frame, press](const EventRecord& event) {
        // The offset is measured from the press and applied to the original region, so steps do
        // not add up: a press at 10 and a pointer at 14 shift it by 4, whatever lay between.
        return [moved = frame.offset(event.where - press)] { FrameRgn(moved); };
    };
    return {figure, [&doc, press](OutlineList& list, const EventRecord& release) {
                const FixedPoint from = point_window_to_doc_fixed(doc, press);
                const FixedPoint to = point_window_to_doc_fixed(doc, release.where);
                // The two ends are converted first and subtracted in document coordinates.
                // Saturating keeps an extreme distance at the limit instead of letting it wrap
                // round to the other side.
                offset_selected_outlines(list, {subtract_saturated(to.x, from.x), subtract_saturated(to.y, from.y)});
            }};
}

// Turns over the selection of every outline whose bounds it touches.
Drag marquee_drag(const ImageDoc& doc, Point press) {
    const auto figure = [press](const EventRecord& event) {
        return [rect = Rect::spanning(press, event.where)] { FrameRect(rect); };
    };
    return {figure, [&doc, press](OutlineList& list, const EventRecord& release) {
                // A click without movement turns nothing over; what remains is the deselection
                // that press makes when Shift is up.
                if (release.where == press) return;
                const Rect rect = Rect::spanning(press, release.where);
                // The spanning rectangle is ordered whichever way the drag went, so the first
                // point is the top left. The bounds below are written in the order top, left,
                // bottom, right.
                const FixedPoint first = point_window_to_doc_fixed(doc, rect.top_left());
                const FixedPoint last = point_window_to_doc_fixed(doc, rect.bottom_right());
                for (Outline& outline : list) {
                    if (!lrect_disjoint(outline.bounds, {first.y, first.x, last.y, last.x}))
                        outline.selected = !outline.selected;
                }
            }};
}

// A press is tested against the handles, then the outlines, and otherwise begins a marquee. The
// tool keeps no fields: a drag lives in its closures, and the selection in the outlines
// themselves.
class OutlineSelectionTool : public OutlineTool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        if (doc.outlines.empty()) return std::nullopt;
        // Handles come first because they lie over the outlines, and would otherwise be out of
        // reach wherever an edge runs beneath them.
        if (const auto handle = handle_under(doc, event.where)) {
            adjust_cursor(doc, event);
            return track_drag(doc, event, transform_drag(doc, event, *handle));
        }

        Outline* outline = outline_under(doc, event.where);
        if (outline && event.modifiers.shift) {
            change_outlines(doc, [&](OutlineList&) { outline->selected = !outline->selected; });
            return std::nullopt;
        }
        // A press on an outline that is already selected keeps the whole group, so that it moves
        // together. With A and B selected, pressing A drags both, while pressing C leaves only C
        // selected.
        if (!event.modifiers.shift && !(outline && outline->selected)) set_all_selected(doc.outlines, false);
        if (!outline) return track_drag(doc, event, marquee_drag(doc, event.where));

        // This must come before move_drag, which collects its frame from the selected outlines,
        // and before the duplication, which copies only those. With Option the copies take over
        // the selection, so they move and the originals stay.
        outline->selected = true;
        if (event.modifiers.option) duplicate_selected_outlines(doc.outlines);
        SetCursor(Cursor::move);
        return track_drag(doc, event, move_drag(doc, event.where));
    }

    void adjust_cursor(ImageDoc& doc, const EventRecord& event) override {
        const auto handle = handle_under(doc, event.where);
        handle ? SetCursor(handle_cursor(*handle, drag_kind(*handle, event.modifiers))) : InitCursor();
    }

    bool key(ImageDoc& doc, const EventRecord& event) override {
        if (!Key::deletes(event.character)) return false;
        delete_selected_outlines(doc);
        return true;
    }

    void redraw(ImageDoc& doc) override { draw_selection_handles(doc); }
    // Unselected outlines and the handles show only while this tool is current, so their area is
    // redrawn both on entering and on leaving.
    void enter(ImageDoc& doc) override { invalidate_outlines(doc); }
    void end_mode(ImageDoc& doc) override { invalidate_outlines(doc); }

    bool select_all(ImageDoc& doc) override {
        select_all_outlines(doc);
        return true;
    }

    bool deselect(ImageDoc& doc) override {
        deselect_all_outlines(doc);
        return true;
    }
};

}  // namespace

std::unique_ptr<Tool> make_outline_selection_tool() { return std::make_unique<OutlineSelectionTool>(); }

}  // namespace velloro

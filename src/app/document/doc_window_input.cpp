// The document window's half that follows the mouse.
#include "app/document/doc_window.h"
#include "app/document/documents.h"
#include "app/document/dropper.h"
#include "app/document/redraw.h"
#include "app/document/view_commands.h"
#include "app/document/view_tools.h"
#include "app/document/window_frame.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"

namespace velloro {
namespace {

// Who gets a press with these keys in the picture of a document. Null when it only activates the window.
Tool* tool_for_press(bool in_current_doc, Modifiers modifiers) {
    // The order of the tests is the precedence. The space bar wins, but only in the current
    // document; picking a colour comes next and also works in other documents; the current tool
    // gets what is left.
    if (in_current_doc && GetKeys().space) return &space_bar_tool();
    if (press_picks_colour(modifiers)) return &dropper_tool();
    return in_current_doc ? &current_tool() : nullptr;
}

// In document pixels; `page` is how many of them show.
int scroll_step(ControlPart part, int page) {
    constexpr int arrow_step = 8;
    switch (part) {
    case ControlPart::up_button: return -arrow_step;
    case ControlPart::down_button: return arrow_step;
    // The minus binds before the shift, and the shift rounds down: a page of 101 pixels gives -51
    // here and 50 for page_down.
    case ControlPart::page_up: return -page >> 1;
    case ControlPart::page_down: return page >> 1;
    default: return 0;
    }
}

}  // namespace

void DocWindowObject::content_click(const EventRecord& event) {
    const bool in_picture = doc_content_rect(*doc_).contains(event.where);
    // In the current document tool_for_press() never gives null, so the branches for the scroll
    // bars and the frame see only presses outside the picture.
    if (Tool* tool = in_picture ? tool_for_press(is_current(), event.modifiers) : nullptr) {
        auto tracking = tool->press(*doc_, event);
        // tracking_mode_active() reads this flag. A tool that has nothing to follow leaves an
        // empty Tracking, whose steps send_to_tracking() skips.
        busy = tracking.has_value();
        tracking_ = std::move(tracking).value_or(Tracking{});
    } else if (!is_current()) {
        activate_document(*doc_);
    } else if (const ControlHit hit = FindControl(window(), event.where); hit.control) {
        track_scrollbar(hit, event.where);
    } else {
        docwin_frame_click(*doc_, event.where);
    }
}

void DocWindowObject::track_scrollbar(const ControlHit& hit, Point press) {
    const bool horizontal = hit.control == horizontal_bar_;
    const Rect visible = compute_visible_rect(*doc_);
    const int step = scroll_step(hit.part, horizontal ? visible.width() : visible.height());
    TrackControl(hit.control, press, [&](ControlPart part) {
        // While a part other than the pressed one is reported, nothing scrolls.
        if (part != hit.part) return;
        int distance = step;
        if (part == ControlPart::thumb) {
            const int reduction = view_reduction(*doc_);
            // The bar's value is rounded down to a multiple of the reduction and turned into a
            // distance from the present scroll position. With a reduction of 4, a value of 103 and
            // a scroll of 80, that is 100 - 80 = 20.
            distance =
                GetCtlValue(hit.control) / reduction * reduction - (horizontal ? doc_->scroll_h : doc_->scroll_v);
        }
        view_scroll_by(*doc_, horizontal ? distance : 0, horizontal ? 0 : distance);
        update_doc_window(*doc_);
    });
}

void DocWindowObject::send_to_tracking(const std::function<void(const EventRecord&)>& step, EventRecord event) const {
    if (!step) return;
    const PortScope port(window());
    // Needs the window's port to be set first. The event is a copy, so the caller's point stays as
    // it was.
    event.where = GlobalToLocal(event.where);
    step(event);
}

Tick DocWindowObject::idle(const EventRecord& event) {
    send_to_tracking(tracking_.idle, event);
    return 0;
}

void DocWindowObject::mouse_up(const EventRecord& event) {
    busy = false;
    // The steps are taken out before the last one runs, so a later idle() finds none to send, and
    // tracking_mode_active() no longer counts this window during the release.
    send_to_tracking(std::exchange(tracking_, {}).mouse_up, event);
}

void DocWindowObject::adjust_cursor(const EventRecord& event) {
    const bool in_picture = doc_content_rect(*doc_).contains(event.where);
    // Makes the same choice as content_click(), so the cursor shows what a press here would do.
    Tool* tool = in_picture ? tool_for_press(is_current(), event.modifiers) : nullptr;
    if (!tool) return InitCursor();
    const PortScope port(window());
    tool->adjust_cursor(*doc_, event);
}

MouseRegion DocWindowObject::mouse_region(Point local, bool over_window) {
    if (!is_current()) return {};
    const Rect content = doc_content_rect(*doc_);
    if (!over_window || !content.contains(local)) return {content, false};
    // These tools' cursors tell what lies under the pointer, so every move counts.
    const ToolKind tool = tool_kind();
    const bool by_place =
        tool == ToolKind::selection || tool == ToolKind::polygon_outline || tool == ToolKind::outline_selection;
    // A rectangle of one pixel is left by the smallest move; the other tools keep one cursor over
    // the whole picture.
    return {by_place ? Rect::at(local.h, local.v, 1, 1) : content, true};
}

}  // namespace velloro

/*
 * Turns presses on the picture into zooming by one level or scrolling by hand. A press either does
 * its work at once and returns no Tracking, or returns callbacks that follow the mouse up to the
 * release. The zooming path ends in set_zoom, the scrolling path in view_scroll_by.
 */
#include "app/document/view_tools.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/view_commands.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

void show_zoom_cursor(bool out) { SetCursor(out ? Cursor::zoom_out : Cursor::zoom_in); }

// Past either end of the range the clamped level equals the present one, and the view is left
// alone.
void zoom_at(const ImageDoc& doc, Point where, bool out) {
    const int level = std::clamp(doc.zoom + (out ? -1 : 1), min_zoom, max_zoom);
    if (level != doc.zoom) set_zoom(level, where);
}

// `doc` is held by reference and must outlive the tracking. The grabbed point is shared because
// the closure is copied into both callbacks, and each has to see what the other stored.
Tracking scroll_track_begin(ImageDoc& doc, Point press) {
    SetCursor(Cursor::hand);
    const auto grab_doc_point = std::make_shared<Point>(point_window_to_doc(doc, press));
    const auto move = [&doc, grab_doc_point](const EventRecord& event) {
        // Grabbed at h 100 with the pointer now over h 90, the shift is 10, and scrolling by 10
        // brings 100 back under the pointer. The mapping has changed after that, so the point is
        // read anew.
        const Point shift = *grab_doc_point - point_window_to_doc(doc, event.where);
        view_scroll_by(doc, shift.h, shift.v);
        *grab_doc_point = point_window_to_doc(doc, event.where);  // at an edge the hand slips
        update_doc_window(doc);
    };
    return {move, move};
}

class Magnifier : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        zoom_at(doc, event.where, event.modifiers.command);
        return std::nullopt;
    }
    void adjust_cursor(ImageDoc&, const EventRecord& event) override { show_zoom_cursor(event.modifiers.command); }
    void double_click() override {
        if (current_doc() && current_doc()->zoom != 0) set_zoom(0);
    }
};

class Grabber : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        return scroll_track_begin(doc, event.where);
    }
    void adjust_cursor(ImageDoc&, const EventRecord&) override { SetCursor(Cursor::hand); }
};

class SpaceBarTool : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        if (!event.modifiers.command) return scroll_track_begin(doc, event.where);
        // Command already chooses zooming here, so Option takes the part that Command has in
        // Magnifier.
        zoom_at(doc, event.where, event.modifiers.option);
        return std::nullopt;
    }
    void adjust_cursor(ImageDoc&, const EventRecord& event) override {
        event.modifiers.command ? show_zoom_cursor(event.modifiers.option) : SetCursor(Cursor::hand);
    }
};

}  // namespace

std::unique_ptr<Tool> make_magnifier_tool() { return std::make_unique<Magnifier>(); }
std::unique_ptr<Tool> make_grabber_tool() { return std::make_unique<Grabber>(); }

// The one instance stays owned here, unlike the tools that the two makers hand over.
Tool& space_bar_tool() {
    static SpaceBarTool tool;
    return tool;
}

}  // namespace velloro

// The polygon tool: a press for each corner, and Enter to close the outline.
#include "app/document/redraw.h"
#include "app/document/selection_tool.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_tools.h"
#include "app/outlines/outline_view.h"
#include "engine/brush/stroke_smoother.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

constexpr int marker_reach = 6;  // of the cross that marks the first corner
constexpr int marker_radius = 3;

// Collects corners over several presses. The first only places a corner; each later one drags out
// an edge and adds its end on release. Enter, or leaving the tool, closes the outline and hands it
// over.
class PolygonTool : public OutlineTool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        if (in_progress()) return follow_segment(doc, event);
        // The mode is taken from the first press and kept until the outline is closed, so
        // modifiers held at later corners do not change it. Command also keeps the selected
        // outlines, since adding and subtracting need them.
        mode_ = combine_mode_of(event.modifiers);
        prepare_for_drawing(doc, event.modifiers.command);
        working_.append(snapped_doc_point(doc, event.where));
        redraw(doc);
        return std::nullopt;
    }

    void adjust_cursor(ImageDoc& doc, const EventRecord& event) override {
        // Between polygons the plain arrow shows over an existing selection, unless Command is
        // held.
        if (!in_progress() && !event.modifiers.command && hit_test_selection(doc, event.where)) return InitCursor();
        set_outline_tool_cursor(in_progress() ? mode_ : combine_mode_of(event.modifiers), Cursor::polygon);
    }

    bool key(ImageDoc& doc, const EventRecord& event) override {
        if (!in_progress() || event.character != Key::enter) return false;
        end_mode(doc);
        return true;
    }

    void redraw(ImageDoc& doc) override {
        if (!in_progress()) return;
        draw_trail(doc, working_.points);
        const MarkPen pen(doc, TransferMode::copy, black_pattern);
        const Rect oval = marker_rect(doc, marker_radius), cross = marker_rect(doc, marker_reach);
        RGBForeColor(white_pixel);
        PaintOval(oval);
        RGBForeColor(black_pixel);
        FrameOval(oval);
        // Insetting by the full reach leaves only the middle column, and the next line only the
        // middle row: of 13 pixels, 6 go from each side and 1 remains.
        PaintRect(cross.inset(marker_reach, 0));
        PaintRect(cross.inset(0, marker_reach));
    }

    void end_mode(ImageDoc& doc) override {
        if (!in_progress()) return;
        // Both areas are worked out from the collected points, so they must be invalidated before
        // the exchange below empties them.
        inval_window_rect(doc, marker_rect(doc, marker_reach));
        invalidate_trail(doc, working_);
        // The points are taken out before the outline is added, so a redraw set off by that finds
        // no polygon in progress. When closing yields no outline, the points are simply dropped.
        if (auto outline = close_working_outline(std::exchange(working_, {}))) add_drawn_outline(doc, *outline, mode_);
    }

private:
    // Having points is the only sign of progress. The calls to front and back on the points rely
    // on this check having been made.
    bool in_progress() const { return working_.count() > 0; }

    Rect marker_rect(const ImageDoc& doc, int reach) const {
        return Rect::around(fixpoint_doc_to_window_rounded(doc, working_.points.front()), reach);
    }

    // With Shift the edge is level, upright or diagonal.
    FixedPoint next_corner(const ImageDoc& doc, const EventRecord& event) const {
        const FixedPoint point = snapped_doc_point(doc, event.where);
        if (!event.modifiers.shift) return point;
        // The angle is constrained in window pixels and the result converted back, so the edge is
        // straight or diagonal as seen on the screen.
        return point_window_to_doc_fixed(doc,
                                         constrain_line_45(fixpoint_doc_to_window_rounded(doc, working_.points.back()),
                                                           fixpoint_doc_to_window_rounded(doc, point)));
    }

    Tracking follow_segment(ImageDoc& doc, const EventRecord& press) {
        const auto band = std::make_shared<RubberFigure>(doc, black_pattern);
        const auto stretch = [this, &doc, band](const EventRecord& event) {
            // Both ends are computed now and stored by value. Erasing calls the same function
            // later, when the pointer has moved on, and must meet the same pixels.
            band->show(
                [&doc, ends = std::array{working_.points.back(), next_corner(doc, event)}] { draw_path(doc, ends); });
        };
        const auto commit = [this, &doc, band](const EventRecord& event) {
            // The band goes before the corner is added and the trail painted, because inverting it
            // over the fresh trail would damage the line.
            band->erase();
            // A release on the last corner adds nothing, which avoids an edge of no length.
            if (const FixedPoint corner = next_corner(doc, event); corner != working_.points.back())
                working_.append(corner);
            redraw(doc);
        };
        // Shows the edge at the press itself, before the mouse has moved.
        stretch(press);
        return {stretch, commit};
    }

    WorkingOutline working_;
    CombineMode mode_ = CombineMode::replace;
};

}  // namespace

std::unique_ptr<Tool> make_polygon_tool() { return std::make_unique<PolygonTool>(); }

}  // namespace velloro

/*
 * Connects the brush to the document window. A press either sets the clone source or, once
 * check_brush agrees, goes to begin_brush_stroke with the window as its target. The other handlers
 * look after the cursor and the marker of a straight line that is under way.
 */
#include "app/brush/brush_tool.h"

#include "app/brush/brush_capture.h"
#include "app/brush/pen_spool.h"
#include "app/brush/straight_lines.h"
#include "app/brush/window_stroke_view.h"
#include "app/document/redraw.h"
#include "app/document/tool_cursors.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/notices.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/preferences.h"
#include "engine/brush/clone_source.h"
#include "engine/view/view_mapping.h"

namespace velloro {
namespace {

// With Command held as well, the press goes on to the brush, where the pair asks for a stamp that
// is not centred.
bool sets_clone_source(Modifiers modifiers) { return modifiers.shift && !modifiers.command; }

void set_clone_source(ImageDoc& doc, Point local) {
    // Tracing paper follows the clone point, so while it is shown the window has to be drawn anew.
    if (clone_state().tracing_paper_shown) inval_doc_window(doc);
    set_clone_point(doc, point_window_to_doc(doc, local));
    update_menus();
}

class BrushTool : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        if (sets_clone_source(event.modifiers)) {
            set_clone_source(doc, event.where);
            return std::nullopt;
        }
        return check_brush(doc) ? begin_brush_stroke(window_stroke_target(doc), event) : std::nullopt;
    }

    void adjust_cursor(ImageDoc&, const EventRecord& event) override {
        if (sets_clone_source(event.modifiers)) return SetCursor(Cursor::cross);
        set_brush_cursor();
    }

    bool key(ImageDoc& doc, const EventRecord& event) override {
        // Enter counts as handled only if there were lines to close; otherwise the key is left to
        // others.
        return event.character == Key::enter && close_straight_lines(window_stroke_target(doc));
    }

    void redraw(ImageDoc& doc) override { draw_line_start_marker(doc); }
    void end_mode(ImageDoc& doc) override { erase_line_start_marker(doc); }
    void double_click() override { toggle_palette(PaletteKind::brushes); }
};

}  // namespace

void install_brush_tool() {
    install_tool(ToolKind::brush, std::make_unique<BrushTool>());
    // Quitting in the middle of a drag would otherwise leave the spool's interrupt task installed.
    // Stopping a spool that isn't running does no harm.
    notice::quitting.subscribe(stop_pen_spool);
}

}  // namespace velloro

/*
 * Connects the outline tools with the rest of the program and holds the steps that the drawing
 * tools share. Installation registers the tools, fills the table through which the document window
 * reaches the outline code, and creates the palette. When a drawing begins, prepare_for_drawing
 * settles the old selection and the window first; the trail is then painted straight over the
 * picture, and stays until its area is invalidated and redrawn.
 */
#include "app/outlines/outline_tools.h"

#include "app/document/mask_modes.h"
#include "app/document/outline_services.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/outlines/mode_row.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_palette.h"
#include "app/outlines/outline_view.h"
#include "app/outlines/text_tool.h"
#include "app/toolkit/palette.h"
#include "kit/cursors.h"
#include "resources/document/cursors.h"

namespace velloro {

void install_outline_tools() {
    install_tool(ToolKind::freehand_outline, make_freehand_tool());
    install_tool(ToolKind::polygon_outline, make_polygon_tool());
    install_tool(ToolKind::outline_selection, make_outline_selection_tool());
    install_tool(ToolKind::text, make_text_tool());
    outline_services() = {
        .draw_outline_list_in_view = draw_outline_list_in_view,
        .draw_outline_list_offset = draw_outline_list_offset,
        .nudge_selected_outlines = nudge_selected_outlines,
        .track_mask_mode_popup = track_mask_mode_popup,
        .toggle_reshape_mode = toggle_reshape_mode,
    };
    create_outline_palette();
}

void OutlineTool::double_click() { toggle_palette(PaletteKind::outlines); }

CombineMode combine_mode_of(Modifiers modifiers) {
    // Option counts only together with Command; alone it still gives replace.
    if (!modifiers.command) return CombineMode::replace;
    return modifiers.option ? CombineMode::subtract : CombineMode::add;
}

void set_outline_tool_cursor(CombineMode mode, CursorId plain) {
    SetCursor(mode == CombineMode::add        ? Cursor::outline_add
              : mode == CombineMode::subtract ? Cursor::outline_subtract
                                              : plain);
}

void prepare_for_drawing(ImageDoc& doc, bool keep_selection) {
    if (const auto extent = peek_selection_extent(doc); extent && extent->rectangular) drop_selection(doc);
    // Deselecting comes before the window update below, so that the old ants are gone before a
    // trail is drawn. A trail drawn earlier could be painted over by that update.
    if (!keep_selection && has_selection(doc)) deselect_all_outlines(doc);
    enable_mask_modes();
    update_doc_window(doc);
}

// Black beside white, so that it shows on any colour.
void draw_trail(const ImageDoc& doc, std::span<const FixedPoint> points) {
    const MarkPen pen(doc, TransferMode::copy, white_pattern);
    PenSize(2, 2);
    // The first pass lays a white line two pixels wide. PenNormal then restores the black pen of
    // one pixel, and as the pen hangs down and to the right of its point, white is left showing
    // along one side.
    draw_path(doc, points);
    PenNormal();
    draw_path(doc, points);
}

void invalidate_trail(const ImageDoc& doc, const WorkingOutline& working) {
    // A temporary outline is made just for its bounds. The margin that outline_window_rect adds
    // for handles also covers the wider white line.
    inval_window_rect(doc, outline_window_rect(doc, make_outline(working.points).bounds));
}

}  // namespace velloro

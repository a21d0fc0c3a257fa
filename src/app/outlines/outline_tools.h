// The tools that make and move outlines.
#pragma once

#include "app/document/tools.h"
#include "engine/outlines/combine.h"
#include "engine/outlines/freehand.h"

namespace velloro {

// At start-up: the four tools, the palette, and what the document window needs of this room.
void install_outline_tools();

// A double click on any of the three frisket tools shows or hides their palette.
class OutlineTool : public Tool {
public:
    void double_click() override;
};

std::unique_ptr<Tool> make_freehand_tool();
std::unique_ptr<Tool> make_polygon_tool();
std::unique_ptr<Tool> make_outline_selection_tool();

// Between splicing a reshaping stroke in, and smoothing along it.
void toggle_reshape_mode();

// The rest is what the freehand and the polygon tool have in common.

// Command adds, and with Option subtracts.
CombineMode combine_mode_of(Modifiers modifiers);
void set_outline_tool_cursor(CombineMode mode, CursorId plain);

// Ends a marquee and turns the mask modes on; unless the selected outlines are kept, it deselects them.
void prepare_for_drawing(ImageDoc& doc, bool keep_selection);

// The line that shows what has been collected, until the area is redrawn.
void draw_trail(const ImageDoc& doc, std::span<const FixedPoint> points);
void invalidate_trail(const ImageDoc& doc, const WorkingOutline& working);

}  // namespace velloro

// The lines that work on the current document.
#pragma once

#include "app/document/marquee.h"
#include "drive/script.h"

namespace velloro::drive {

void tool_line(const Line& line);
void drag_line(const Line& line);
void dump_line(const Line& line);
void dump_ants_line(const Line& line);

// The current document's ants at a phase, over grey in a port of its window's size.
PixelImage ants_image(int phase, AntsDrawing drawing);

}  // namespace velloro::drive

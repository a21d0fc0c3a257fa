// The lines that work on the current document.
#pragma once

#include "drive/script.h"

namespace velloro::drive {

void tool_line(const Line& line);
void drag_line(const Line& line);
void dump_line(const Line& line);
void dump_ants_line(const Line& line);

}  // namespace velloro::drive

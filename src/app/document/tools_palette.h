// The palette with a button for each tool.
#pragma once

#include "app/document/tools.h"

namespace velloro {

void tools_palette_create();

// In the palette's window.
Rect tool_button_rect(ToolKind kind);

}  // namespace velloro

// The text tool: a press sets the pen, and each key then adds its glyph to the selected outlines.
#pragma once

#include "app/document/tools.h"

namespace velloro {

std::unique_ptr<Tool> make_text_tool();

}  // namespace velloro

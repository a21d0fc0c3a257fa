// The rectangular selection tool: it draws a marquee, resizes it, and lifts and moves any selection.
#pragma once

#include "app/document/tools.h"

namespace velloro {

std::unique_ptr<Tool> make_selection_tool();

// The point is in the document's window.
bool hit_test_selection(const ImageDoc& doc, Point point);

}  // namespace velloro

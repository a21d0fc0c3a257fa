// The open frisket library and its dialog.
#pragma once

#include "base/resource_file.h"

namespace velloro {

// Null while none is open.
ResourceFileRef& frisket_library();

// False, after an alert, when the file cannot be opened; the library that was open then stays.
bool open_outline_library(const Path& file);

void outline_library_dialog();

// Draws a stored set of outlines into the current port. A damaged one leaves the rectangle white.
void draw_outline_block_thumbnail(ByteSpan resource, const Rect& rect);

}  // namespace velloro

// Where the frame and the palettes were at the end of the last run. Each screen width has its own record.
#pragma once

#include "app/toolkit/palette.h"
#include "base/resource_file.h"

namespace velloro {

// From the preferences file, which loses a record of the wrong size.
void load_window_places();
void store_window_places(ResourceMap& preferences);

void restore_frame_place();

// Moves, zooms and shows the palette. Without a record, only the tools, brush and colour palettes show.
void restore_palette_place(PaletteObject& palette);

// Whether a window with these bounds could be taken by its title bar.
bool title_bar_within_reach(const Rect& bounds);

}  // namespace velloro

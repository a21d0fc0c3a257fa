// The frisket palette: how the mask limits painting, how it is shown and feathered, and the commands on outlines.
#pragma once

namespace velloro {

void create_outline_palette();

// Makes it show the current document's settings. It does so by itself whenever the menus are updated.
void redraw_outline_palette();

}  // namespace velloro

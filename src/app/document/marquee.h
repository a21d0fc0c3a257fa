// The marching ants around the current document's selection.
#pragma once

#include "base/clock.h"
#include "base/interface_resources.h"

namespace velloro {

// 0 to 7, and the pen pattern that goes with a phase.
int marquee_phase();
const Pattern& marquee_pattern(int phase);

// Draws them as they are now, after the picture under them has been redrawn.
void redraw_marquee();

// For the main loop's idle time: moves them on, and lets the current tool do its idle work. Gives the ticks after which
// it wants to be called again.
Tick idle_current_document();

}  // namespace velloro

// Select by Colour.
#pragma once

namespace velloro {

// Needs a current document.
void run_colour_range_dialog();

}  // namespace velloro

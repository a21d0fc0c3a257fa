// The palette of the two colours, their variability and the colour squares.
#pragma once

namespace velloro {

void create_colour_palette();

// Shows the colours and the current variant's colour options as they are now.
void refresh_colour_palette();

}  // namespace velloro

// The palette of the two colours, their variability and the colour squares.
#pragma once

#include "base/pixel.h"

namespace velloro {

void create_colour_palette();

// Shows the colours and the current variant's colour options as they are now.
void refresh_colour_palette();

// A colour of a script, which the palette takes in as the same choice made by hand: the one edited there comes back
// through its hue, saturation and lightness.
void take_recorded_colour(bool primary, Pixel colour);

// After the variability amounts have changed. The swatch is speckled from the program's random numbers.
void redraw_primary_swatch();

}  // namespace velloro

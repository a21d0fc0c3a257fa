// The colour palette's page of squares, and the sets that it can show.
#pragma once

#include <optional>

#include "engine/libraries/colour_sets.h"

namespace velloro {

// Framed, and speckled by the variability.
void draw_varied_colour(const Rect& rect, HslValue colour, const ColourVariability& variability);

// `item` is the rectangle of the palette's item that shows the page.
Rect colour_square_rect(const Rect& item, int square);
std::optional<int> colour_square_at(const Rect& item, Point point);
void draw_colour_squares(const Rect& item);

// A press in the page's corner turns to the set before or after. True when there was one.
bool turn_colour_page(const Rect& item, Point point);

// Sets count from 1, in the order of their ids. False, and no change, when there is no such set.
bool load_colour_set_by_index(int index);

// Choosing, storing and deleting sets.
void run_colour_set_dialog();

}  // namespace velloro

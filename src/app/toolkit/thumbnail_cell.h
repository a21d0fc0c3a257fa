// The cells of lists that show a library's items as pictures with names.
#pragma once

#include "base/bytes.h"
#include "kit/dialogs.h"
#include "kit/lists.h"

namespace velloro {

inline constexpr Point thumbnail_cell_size{84, 70};

// Inverts a ring two pixels wide around the rectangle, so drawing it again removes it.
void draw_selection_frame(const Rect& rect);

// The picture is 65 x 64. Without one the place is grey.
void draw_thumbnail_cell(const ListCell& cell, ByteSpan picture);

// The picture at the top left of the rectangle, and the name centred below it.
void draw_thumbnail(const Rect& rect, std::string_view name, ByteSpan picture);

// In the current font: a name at least `room` - 3 pixels wide loses characters from its end, one at least, until it is
// narrower than `room` - 7, and then ends in an ellipsis.
std::string shorten_name(std::string_view name, int room);

// The name as the text of a static item, shortened to leave 10 pixels of it free.
void show_name_in_item(DialogPtr dialog, int item, std::string_view name);

}  // namespace velloro

// The cells of lists that show a library's items as pictures with names.
#pragma once

#include "base/bytes.h"
#include "kit/lists.h"

namespace velloro {

inline constexpr Point thumbnail_cell_size{84, 70};

// Inverts a ring two pixels wide around the rectangle, so drawing it again removes it.
void draw_selection_frame(const Rect& rect);

// The picture is 65 x 64. Without one the place is grey.
void draw_thumbnail_cell(const ListCell& cell, ByteSpan picture);

}  // namespace velloro

// The cells of lists that show a library's items as pictures with names.
#pragma once

#include <functional>
#include <optional>

#include "base/bytes.h"
#include "kit/dialogs.h"
#include "kit/drawing.h"
#include "kit/lists.h"

namespace velloro {

inline constexpr Point thumbnail_cell_size{84, 70};

// Inverts a ring two pixels wide around the rectangle, so drawing it again removes it.
void draw_selection_frame(const Rect& rect);

// Where the name of a cell may run: in the strip under its picture, or across the whole cell.
enum class NameSpan { strip, cell };

// The picture is 65 x 64. Without one the place is grey.
void draw_thumbnail_cell(const ListCell& cell, ByteSpan picture, NameSpan span = NameSpan::strip);

// The picture at the top left of the rectangle, and the name centred below it, shortened to fit between the sides of
// `name_strip`: by default those of the rectangle.
void draw_thumbnail(const Rect& rect, std::string_view name, ByteSpan picture, std::optional<Rect> name_strip = {});

// A name at least `room` - 3 pixels wide, in the current font or by `width`, loses characters from its end, one at
// least, until it is narrower than `room` - 7, and then ends in an ellipsis.
std::string shorten_name(std::string_view name, int room,
                         const std::function<int(std::string_view)>& width = StringWidth);

// The name as the text of a static item, shortened in the item's own font to leave 10 pixels of it free.
void show_name_in_item(DialogPtr dialog, int item, std::string_view name);

}  // namespace velloro

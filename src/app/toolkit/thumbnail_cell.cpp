#include "app/toolkit/thumbnail_cell.h"

#include "kit/drawing.h"
#include "kit/theme.h"

namespace velloro {

void draw_selection_frame(const Rect& rect) {
    InvertRect(rect.inset(-2, -2));
    InvertRect(rect);
}

void draw_thumbnail_cell(const ListCell& cell, ByteSpan picture) {
    const Rect& rect = cell.rect;
    RGBForeColor(Theme::border);
    MoveTo(rect.left, rect.bottom - 1);
    LineTo(rect.left, rect.top);
    LineTo(rect.right - 1, rect.top);
    RGBForeColor(black_pixel);

    const Rect inside{rect.top + 3, rect.left + 3, rect.bottom - 2, rect.right - 2};
    const Rect thumbnail = Rect::at(inside.left, inside.top, 65, 64);
    if (picture.empty() || !DrawPicture(picture, thumbnail)) FillRect(thumbnail, grey_pattern);
    const FontScope font(Font::application, 9);
    draw_text_in_rect(cell.text, {thumbnail.bottom, inside.left, inside.bottom, inside.right}, Alignment::centre);
    if (cell.selected) draw_selection_frame(inside);
}

}  // namespace velloro

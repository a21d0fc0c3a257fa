#include "app/toolkit/thumbnail_cell.h"

#include "base/text.h"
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
    draw_thumbnail(inside, cell.text, picture);
    if (cell.selected) draw_selection_frame(inside);
}

void draw_thumbnail(const Rect& rect, std::string_view name, ByteSpan picture) {
    const Rect thumbnail = Rect::at(rect.left, rect.top, 65, 64);
    if (picture.empty() || !DrawPicture(picture, thumbnail)) FillRect(thumbnail, grey_pattern);

    const Rect strip{thumbnail.bottom, rect.left, rect.bottom, rect.right};
    const FontScope font(Font::application, 9);
    const std::string shown = shorten_name(name, strip.width());
    const ClipScope clip(strip);
    MoveTo((strip.left + strip.right - StringWidth(shown) + 1) / 2, strip.bottom - (GetFontInfo().descent + 1));
    DrawString(shown);
}

std::string shorten_name(std::string_view name, int room) {
    if (StringWidth(name) < room - 3) return std::string(name);
    std::string shown(name);
    do {
        shown = cut_text(shown, shown.size() - 1);
    } while (!shown.empty() && StringWidth(shown) >= room - 7);
    return shown + std::string(ellipsis);
}

void show_name_in_item(DialogPtr dialog, int item, std::string_view name) {
    const PortScope port(dialog);
    SetIText(dialog, item, shorten_name(name, item_rect(dialog, item).width() - 7));
}

}  // namespace velloro

/*
 * Draws a library item as a picture with its name, for list cells and elsewhere. A cell works out
 * its inner rectangle and name strip and leaves picture and text to draw_thumbnail, then adds
 * border and selection on top. Names are cut by shorten_name, which show_name_in_item also uses
 * with the item's own font.
 */
#include "app/toolkit/thumbnail_cell.h"

#include "base/text.h"
#include "kit/drawing.h"
#include "kit/theme.h"

namespace velloro {

void draw_selection_frame(const Rect& rect) {
    // The middle is inverted twice and so comes back unchanged, which leaves only the ring.
    InvertRect(rect.inset(-2, -2));
    InvertRect(rect);
}

void draw_thumbnail_cell(const ListCell& cell, ByteSpan picture, NameSpan span) {
    const Rect& rect = cell.rect;
    // A cell 70 wide and 84 high leaves 65 by 79: the picture's full width, and 15 rows under it
    // for the name.
    const Rect inside{rect.top + 3, rect.left + 3, rect.bottom - 2, rect.right - 2};
    const std::optional<Rect> name_strip =
        span == NameSpan::cell ? std::optional(Rect{inside.top + 64, rect.left, inside.bottom, rect.right})
                               : std::nullopt;
    draw_thumbnail(inside, cell.text, picture, name_strip);

    // Over whatever of a wide name reaches the edges.
    RGBForeColor(Theme::border);
    MoveTo(rect.left, rect.bottom - 1);
    LineTo(rect.left, rect.top);
    LineTo(rect.right - 1, rect.top);
    RGBForeColor(black_pixel);
    if (cell.selected) draw_selection_frame(inside);
}

void draw_thumbnail(const Rect& rect, std::string_view name, ByteSpan picture, std::optional<Rect> name_strip) {
    const Rect thumbnail = Rect::at(rect.left, rect.top, 65, 64);
    // A picture that cannot be drawn gets the same grey as a missing one.
    if (picture.empty() || !DrawPicture(picture, thumbnail)) FillRect(thumbnail, grey_pattern);

    const Rect strip = name_strip.value_or(Rect{thumbnail.bottom, rect.left, rect.bottom, rect.right});
    const FontScope font(Font::application, 9);
    const std::string shown = shorten_name(name, strip.width());
    const ClipScope clip(strip);
    MoveTo((strip.left + strip.right - StringWidth(shown) + 1) / 2, strip.bottom - (GetFontInfo().descent + 1));
    DrawString(shown);
}

std::string shorten_name(std::string_view name, int room, const std::function<int(std::string_view)>& width) {
    if (width(name) < room - 3) return std::string(name);
    std::string shown(name);
    do {
        shown = cut_text(shown, shown.size() - 1);
    } while (!shown.empty() && width(shown) >= room - 7);
    return shown + std::string(ellipsis);
}

void show_name_in_item(DialogPtr dialog, int item, std::string_view name) {
    const auto width = [&](std::string_view text) { return item_text_width(dialog, item, text); };
    SetIText(dialog, item, shorten_name(name, item_rect(dialog, item).width() - 7, width));
}

}  // namespace velloro

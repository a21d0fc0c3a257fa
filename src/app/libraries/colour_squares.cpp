/*
 * Draws the page of colour squares, tells which one a point hits, and replaces the whole page from
 * a colour set kept in the preferences file. The squares sit in colour_squares(), while the index
 * and name of the shown set are kept here. Loading ends in load_colour_set, which changes nothing
 * when a set cannot be read. Turning the page counts through the readable sets by id; the dialog
 * lists the sets by name and also stores and deletes them.
 */
#include "app/libraries/colour_squares.h"

#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/item_list.h"
#include "app/toolkit/name_prompt.h"
#include "app/toolkit/preferences.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/common.h"
#include "resources/palettes/colours.h"

namespace velloro {
namespace {

constexpr int columns = 3;
constexpr int rows = 5;
constexpr int square_count = std::tuple_size_v<ColourSet>;
constexpr int corner_side = 21;

struct ShownSet {
    int colour_set_index = 1;
    std::string colour_set_name;
};
ShownSet shown;

bool load_colour_set(const Resource& resource) {
    const std::optional<ColourSet> squares = read_colour_set(resource);
    if (!squares) return false;
    colour_squares() = *squares;
    shown.colour_set_name = resource.name;
    return true;
}

Rect page_rect(const Rect& item) { return {item.top, item.left, item.bottom - 16, item.right - 2}; }

void draw_page_corner(const Rect& page) {
    const Rect corner{page.bottom - corner_side, page.right - corner_side, page.bottom, page.right};
    const Point fold[] = {corner.top_left(), {corner.top, corner.right}, {corner.bottom, corner.left}};
    RGBForeColor(0xC0C0C0);
    PaintPoly(fold);
    RGBForeColor(0x404040);
    MoveTo(corner.left, corner.bottom - 1);
    LineTo(corner.top_left());
    LineTo(corner.right - 1, corner.top);
    LineTo(corner.left, corner.bottom - 1);
}

// A fold that sweeps across the page, faster and faster.
void animate_page_turn(const Rect& page, bool forward) {
    const int length = page.width() + page.height();
    PenMode(TransferMode::pat_xor);
    // The step grows by 6 each time, so the line stands at 0, 9, 24, 45 and on. Drawn twice in
    // exclusive-or it restores the page; the clip is needed because its ends run past the page's
    // sides.
    for (int travelled = 0, step = 9; travelled < length; travelled += step, step += 6) {
        const ClipScope clip(page);
        const int reach = forward ? length - travelled : travelled;
        const auto invert_fold = [&] {
            MoveTo(page.left + reach, page.top);
            LineTo(page.left, page.top + reach);
        };
        invert_fold();
        Delay(3);
        invert_fold();
    }
    PenNormal();
}

void draw_colour_set_preview(const Rect& item, const Resource* set) {
    RGBForeColor(Theme::border);
    FrameRect(item);
    const std::optional<ColourSet> squares = set ? read_colour_set(*set) : std::nullopt;
    if (!squares) return;

    constexpr int gap = 2;
    const Rect area = item.inset(3, 3);
    const int spare_height = area.height() - (rows - 1) * gap, spare_width = area.width() - (columns - 1) * gap;
    // The width is held to 7/5 of the height, and what is left over centres the block. An area 100
    // wide and 108 high leaves 96 by 100 without the gaps: cells are 20 high and min(32, 28) = 28
    // wide, with 6 spare to the left.
    const int height = spare_height / rows, width = std::min(spare_width / columns, height * 7 / 5);
    const Rect first = Rect::at(area.left + (spare_width - columns * width) / 2,
                                area.top + (spare_height - rows * height) / 2, width, height);
    for (int k = 0; k < square_count; ++k) {
        const Rect cell = first.offset(k % columns * (width + gap), k / columns * (height + gap));
        draw_varied_colour(cell, (*squares)[k].colour, (*squares)[k].variability);
    }
}

void save_colour_set() {
    const auto typed = prompt_item_name(GetIndString(Message::untitled), Dialog::name_colour_set);
    if (!typed) return;
    const std::string& name = *typed;
    if (prefs_file()->map().find_named(colour_set_type, name)) {
        ParamText(name);
        if (caution_alert_centred(AlertBox::replace_colour_set) == cancel_item) return;
    }
    update_prefs_file([&](ResourceMap& file) { store_colour_set(file, name, colour_squares()); });
}

void delete_colour_set(int id) {
    if (!update_prefs_file([&](ResourceMap& file) { file.remove(colour_set_type, id); })) return;
    const int count = std::ssize(prefs_file()->map().of_type(colour_set_type));
    // Deleting a set can leave the index past the end, so it drops to the new count: 4 of 4
    // becomes 3. With no set left it is 0, from which a forward turn asks for set 1.
    shown.colour_set_index = std::min(shown.colour_set_index, count);
}

// The button that ended the dialog, and the set that was chosen in its list.
std::pair<int, const Resource*> choose_colour_set() {
    const std::vector<const Resource*> sets = prefs_file()->map().sorted_by_name(colour_set_type);
    const OwnedWindow window = new_centred_dialog(Dialog::colour_sets);
    const DialogPtr dialog = window.get();
    ItemList list(dialog, ColourSets::list);
    list.set_names(names_of(sets));
    const auto chosen = [&] { return list.selection() ? sets[*list.selection()] : nullptr; };
    set_user_item(dialog, ColourSets::preview, [&](const Rect& rect) { draw_colour_set_preview(rect, chosen()); });

    while (true) {
        // run_colour_set_dialog reads the chosen set without a test after OK or Remove, so both
        // buttons are dimmed while nothing is selected. This is done on each pass, since a click
        // in the list may change the selection.
        for (const int item : {ok_item, ColourSets::remove}) HiliteControl(dialog, item, chosen() != nullptr);
        const int item = ModalDialog(dialog);
        if (item != ColourSets::list) return {item, chosen()};
        if (list.track()) return {ok_item, chosen()};
        invalidate_item(dialog, ColourSets::preview);
    }
}

}  // namespace

void draw_varied_colour(const Rect& rect, HslValue colour, const ColourVariability& variability) {
    draw_swatch(rect, hsl_to_rgb(colour));
    // Returning here leaves the random numbers untouched for a plain colour.
    if (!variability.any()) return;
    const Rect inside = rect.inset(1, 1);
    PixelImage speckles(inside.width(), inside.height());
    for (Pixel& pixel : speckles.pixels()) pixel = vary_colour(colour, variability);
    CopyBits(speckles.pixmap(), inside);
}

Rect colour_square_rect(const Rect& item, int square) {
    // Squares are numbered row by row, 22 by 19 with gaps of 5 across and 4 down; square 4 starts
    // 30 right of the item's corner and 26 below.
    return Rect::at(item.left + 3 + 27 * (square % columns), item.top + 3 + 23 * (square / columns), 22, 19);
}

std::optional<int> colour_square_at(const Rect& item, Point point) {
    for (int square = 0; square < square_count; ++square) {
        if (colour_square_rect(item, square).contains(point)) return square;
    }
    return std::nullopt;
}

void draw_colour_squares(const Rect& item) {
    for (int k = 0; k < square_count; ++k) {
        draw_varied_colour(colour_square_rect(item, k), colour_squares()[k].colour, colour_squares()[k].variability);
    }
    draw_page_corner(page_rect(item));
    // The frame takes the dark grey that draw_page_corner leaves as the foreground colour.
    FrameRect(page_rect(item));
    RGBForeColor(Theme::text);
    const FontScope font(Font::application, 9);
    draw_text_in_rect(shown.colour_set_name, {item.bottom - 15, item.left + 1, item.bottom, item.right});
}

bool turn_colour_page(const Rect& item, Point point) {
    const Rect corner{item.bottom - 36, item.right - 22, item.bottom - 14, item.right};
    if (!corner.contains(point)) return false;
    // The diagonal splits the corner. Offsets 5 and 6 add up to 11, on the side of the drawn fold,
    // and turn forward; 15 and 15 give 30 and turn back.
    const bool forward = (point.h - corner.left) + (point.v - corner.top) <= corner_side;
    if (!load_colour_set_by_index(shown.colour_set_index + (forward ? 1 : -1))) return false;
    animate_page_turn(page_rect(item), forward);
    return true;
}

bool load_colour_set_by_index(int index) {
    std::vector<const Resource*> sets = prefs_file()->map().sorted_by_id(colour_set_type);
    // Unreadable sets are dropped before counting, so that turning passes over them: if the second
    // of three is damaged, index 2 means the third.
    std::erase_if(sets, [](const Resource* set) { return !read_colour_set(*set); });
    if (index < 1 || index > std::ssize(sets)) return false;
    shown.colour_set_index = index;
    return load_colour_set(*sets[index - 1]);
}

void run_colour_set_dialog() {
    const auto [item, set] = choose_colour_set();
    if (item == ok_item && !load_colour_set(*set)) error_alert(ColourText::damaged_set, set->name);
    if (item == ColourSets::store) save_colour_set();
    if (item == ColourSets::remove) delete_colour_set(set->id);
}

}  // namespace velloro

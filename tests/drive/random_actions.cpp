/*
 * Makes up one script line at a time, from the dice and from what is open at that moment. It
 * returns only text and works nothing itself, so each line has to suit the parsers of the other
 * script lines. random_action asks first for a Qt dialog, then for a modal window, and only then
 * chooses among documents, palettes, menus and keys. Two static variables carry over from call to
 * call: the palette last addressed and the rest of a palette spell.
 */
#include "drive/random_actions.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>

#include "app/document/documents.h"
#include "app/document/tools_palette.h"
#include "app/toolkit/palette.h"
#include "base/text.h"
#include "engine/view/view_mapping.h"
#include "kit/qt/convert.h"
#include "kit/qt/dialog_items.h"
#include "kit/qt/menu_bar.h"
#include "resources/menus.h"

namespace velloro::drive {
namespace {

constexpr int last_menu_id = 255;
// The counter is lowered before it is tested, so 15 gives 14 palette lines in a row.
constexpr int palette_spell = 15;
constexpr size_t most_documents = 5;
constexpr int64_t huge_picture_pixels = 2'000'000;  // such a one is soon closed: everything takes long on it

// clang-format off
constexpr const char* field_texts[] = {
    "", "0", "1", "2", "3", "-1", "0.5", "0.001", "7", "16", "45", "90", "100", "127", "128", "129", "255", "256", "360",
    "-360", "1000", "32767", "32768", "-32768", "65536", "2147483647", "-2147483648", "99999999999999999999", "1e30",
    "nan", "-", ".", "Name", "é漢^0%s&", "a name that goes on for far longer than any list or stored record has room for"};
// An entry that stands twice has two chances to be drawn.
constexpr const char* keys[] = {
    "Return", "Escape", "Tab", "Backspace", "Del", "Left", "Right", "Up", "Down", "shift+Left", "ctrl+.", "ctrl+z",
    "ctrl+z", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+d", "ctrl+w", "ctrl++", "ctrl+-"};
// clang-format on
constexpr std::string_view typed_keys = "abcdefghijklmnopqrstuvwxyzDF0123456789[]+-=,.<>";

// The brackets make the sum start with a std::string, as two plain character pointers cannot be
// added.
std::string with_number(const char* line, int number) { return line + (" " + std::to_string(number)); }

std::string key(Dice& dice) {
    return "key " + (dice.percent(60) ? dice.one_of(keys) : std::string(1, dice.one_of(typed_keys)));
}

Point point_in(Dice& dice, const Rect& rect) {
    // The bottom and right edges lie outside a rectangle: from 10 to 20 gives 10 to 19. The
    // rectangle must not be empty.
    return {dice.between(rect.top, rect.bottom - 1), dice.between(rect.left, rect.right - 1)};
}

// A click, a double click or a drag that starts in the rectangle, and may stray far beyond the screen.
std::string gesture(Dice& dice, const Rect& start, int drag_percent) {
    // The first press has to land on the desk. If no part of the rectangle does, any place on the
    // desk will do.
    const Rect reachable = start.intersect(desk_rect());
    Point point = point_in(dice, reachable.empty() ? desk_rect() : reachable);
    // Without moves the line has a single point, which is a click; only such a line can become a
    // double click.
    const int moves = dice.percent(drag_percent) ? dice.between(1, 6) : 0;
    std::string line = moves == 0 && dice.percent(15) ? "desk double" : "desk drag";
    for (const char* held : {" ctrl", " alt", " shift", " super", " space"}) {
        if (dice.percent(7)) line += held;
    }
    // Decided once for all points, because parse_drag takes a pen or a mouse from the first point.
    const bool pen = dice.percent(25);
    const int stride = dice.one_of(std::array{2, 15, 15, 60, 60, 200, 1500});
    for (int i = 0; i <= moves; ++i) {
        line += format_text(" %d,%d", point.h, point.v);
        // One of five pressures: 0, 0.25, 0.5, 0.75 or 1.
        if (pen) line += format_text(",%g", dice.between(0, 4) / 4.0);
        // The 1 makes up for the edge that point_in leaves out, so a stride of 15 moves by -15 to
        // 15 each way. Steps add up and are not held to the desk.
        point = point + point_in(dice, {-stride, -stride, stride + 1, stride + 1});
    }
    return line;
}

std::string file_matching(Dice& dice, const QStringList& patterns) {
    // Sorted by name, so that the same files and the same dice give the same choice. The names are
    // those of the working folder.
    const QStringList names = QDir().entryList(patterns, QDir::Files, QDir::Name);
    return names.empty() ? "missing" : dice.one_of(names).toStdString();
}

// No keys are pressed here, and no folder entered: either could reach other people's files.
std::string answer_qt_dialog(Dice& dice, const QWidget& dialog) {
    if (dice.percent(15)) return with_number("click", cancel_item);
    // Padded to the six digits of RRGGBB: 255 becomes 0000ff.
    if (qobject_cast<const QColorDialog*>(&dialog)) return format_text("colour %06x", dice.between(0, 0xFFFFFF));
    const auto* const files = qobject_cast<const QFileDialog*>(&dialog);
    if (!files) return with_number("click", ok_item);
    if (dialog.findChild<QWidget*>("extra_button") && dice.percent(25)) return "click 3";
    // With just three names, later saves soon meet files that exist already.
    if (files->acceptMode() == QFileDialog::AcceptSave) return format_text("choose new%d", dice.between(1, 3));
    // Takes the patterns out of the filter's last brackets: "Pictures (*.bmp *.pcx)" gives *.bmp
    // and *.pcx.
    const QStringList usable = files->selectedNameFilter().section('(', -1).chopped(1).split(' ');
    // At times any file is offered, so that the program also meets kinds it did not ask for.
    const std::string file = file_matching(dice, dice.percent(85) ? usable : QStringList{"*"});
    return (dice.percent(25) ? "preview " : "choose ") + file;
}

std::string menu_choice(Dice& dice) {
    std::vector<MenuItemId> choices;
    for (int id = 1; id <= last_menu_id; ++id) {
        const MenuId menu{id};
        if (!menu_is_in_use(menu) || menu == HelpMenu::index.menu) continue;
        for (int number = 1; number <= CountMItems(menu); ++number) {
            const MenuItemId item{menu, number};
            // Menu items count from 1, but the record's vector from 0. An item that opens a
            // submenu is left out; the submenu's own items turn up under its own number in this
            // loop.
            const bool leads_on = menu_record(menu).items[number - 1].submenu != MenuId{};
            // Quit is left out because it would end the run.
            if (is_item_enabled(item) && !leads_on && item != FileMenu::quit) choices.push_back(item);
        }
    }
    // With nothing to choose from, a key is pressed instead, as one_of needs an entry to draw.
    if (choices.empty()) return key(dice);
    const MenuItemId choice = dice.one_of(choices);
    return format_text("menu %d %d", static_cast<int>(choice.menu), choice.item);
}

bool can_be_worked(WindowPtr window, int number) {
    const DialogItem& item = dialog_item(window, number);
    constexpr ItemKind inert[] = {ItemKind::unused, ItemKind::text, ItemKind::group, ItemKind::line};
    // Asks for the same as usable_item, so that a line made from this number is not refused as
    // hidden or disabled, and also leaves out kinds that do not respond.
    return !item.form.rect.intersect(port_rect(window)).empty() && item.shown && item.active && item.form.enabled &&
           std::ranges::count(inert, item.form.kind) == 0;
}

std::string work_window(Dice& dice, WindowPtr window) {
    std::vector<int> numbers;
    for (int number = 1; number <= std::ssize(window->items); ++number) {
        if (can_be_worked(window, number)) numbers.push_back(number);
    }
    // The structure takes in the title bar and frame, so these presses can also move or close the
    // window.
    if (dice.percent(3)) return gesture(dice, window->structure_bounds(), 50);
    if (numbers.empty() || dice.percent(10)) return gesture(dice, window->content_bounds(), 40);

    const int number = dice.one_of(numbers);
    const DialogItem& item = dialog_item(window, number);
    if (const auto* box = qobject_cast<QComboBox*>(item.widget); box && box->count() > 0) {
        // Names the entry by the number in its data, which choose_combo_entry looks up when no
        // entry has it as text.
        return format_text("pick %d %d", number, box->itemData(dice.between(0, box->count() - 1)).toInt());
    }
    if (item.form.kind == ItemKind::edit) {
        // Mostly awkward texts, otherwise plain numbers from 1 to 400 that a field is more likely
        // to accept.
        const std::string text = dice.percent(60) ? dice.one_of(field_texts) : std::to_string(dice.between(1, 400));
        return format_text("type %d %s", number, text.c_str());
    }
    // An item with a widget is simply clicked. Pictures and items without a widget get free
    // gestures, as the place and path of the mouse may matter there.
    if (item.widget && item.form.kind != ItemKind::picture) return with_number("click", number);
    return gesture(dice, item.form.rect.offset(window->origin), 60);
}

std::string work_picture(Dice& dice) {
    // Needs a current document; both callers check for one first.
    const WindowPtr window = current_doc_window();
    if (dice.percent(6)) return gesture(dice, window->structure_bounds(), 70);
    const ImageDoc& doc = *current_doc();
    const auto on_desk = [&](int x, int y) {
        const FixedPoint local = fixpoint_doc_to_window(doc, {real_to_fixed(x), real_to_fixed(y)});
        // Point takes the vertical part first, so y comes before x.
        return window->origin + Point{int(fixed_to_real(local.y)), int(fixed_to_real(local.x))};
    };
    const Point first = on_desk(0, 0), last = on_desk(doc.width, doc.height);
    // Two pixels wider than the picture on each side, so that gestures can also start just beyond
    // its edge, then cut to what the window shows.
    const Rect shown = Rect{first.v - 2, first.h - 2, last.v + 2, last.h + 2}.intersect(window->content_bounds());
    return gesture(dice, shown.empty() ? window->content_bounds() : shown, 80);
}

std::string work_dialog(Dice& dice, WindowPtr dialog) {
    // Each chance applies to what the lines above have left: Escape gets 3% of the remaining 88%,
    // about 2.6% in all.
    if (dice.percent(12)) return "key Return";
    if (dice.percent(3)) return "key Escape";
    if (dice.percent(4)) return key(dice);
    // Also tries the picture behind the dialog while the dialog is open.
    if (current_doc() && dice.percent(8)) return work_picture(dice);
    return work_window(dice, dialog);
}

// Its items are addressed by one line, and worked by the next ones.
std::string work_palette(Dice& dice) {
    static std::string addressed_title;
    std::vector<WindowPtr> palettes = WindowList();
    std::erase_if(palettes, [](WindowPtr w) { return !w->shown || window_kind(w) != WindowKind::palette; });
    // With no palette showing there is nothing to address, so an item of the window menu is chosen
    // instead.
    if (palettes.empty() || dice.percent(3))
        return format_text("menu %d %d", int(Menu::window), dice.between(1, int(PaletteKind::looks)));
    const auto addressed = std::ranges::find(palettes, addressed_title, GetWTitle);
    // The remembered title counts only while its palette still shows; otherwise another is drawn
    // and addressed.
    if (addressed != palettes.end() && dice.percent(85)) return work_window(dice, *addressed);
    addressed_title = GetWTitle(dice.one_of(palettes));
    return "window " + addressed_title;
}

std::string new_picture(Dice& dice) {
    return dice.percent(30) ? "key ctrl+n" : "open " + file_matching(dice, {"*.bmp", "*.pcx", "*.psd", "*.tif"});
}

bool is_too_much_open() {
    // Widened before multiplying, since 60000 x 60000 would overflow an int. 2000 x 1000 is
    // exactly the limit and still passes. A current document is required.
    return int64_t{current_doc()->width} * current_doc()->height > huge_picture_pixels ||
           document_table().size() > most_documents;
}

}  // namespace

std::string random_action(Dice& dice) {
    if (const QWidget* dialog = QApplication::activeModalWidget()) return answer_qt_dialog(dice, *dialog);
    if (const WindowPtr dialog = front_modal_window()) return work_dialog(dice, dialog);
    if (!current_doc() && dice.percent(40)) return new_picture(dice);
    // The test for a document has to come before is_too_much_open, which reads its size.
    if (current_doc() && is_too_much_open() && dice.percent(25)) return "key ctrl+w";
    // Work on a palette comes in spells, so that it gets further than the first press.
    static int palette_actions_left = 0;
    if (dice.percent(2)) palette_actions_left = palette_spell;
    // The first test keeps the counter from falling below 0. Dialogs return further up, so they
    // interrupt a spell without using it up.
    if (palette_actions_left > 0 && --palette_actions_left > 0) return work_palette(dice);
    if (dice.percent(2)) return new_picture(dice);
    if (dice.percent(20)) return menu_choice(dice);
    if (dice.percent(12)) return key(dice);
    if (dice.percent(10)) {
        // A tool can only be clicked while its palette shows, so this turn goes to a key that
        // brings it back.
        if (!find_palette(PaletteKind::tools)->visible()) return palettes_hidden() ? "key ctrl+h" : "key ctrl+1";
        const std::string tool = with_number("tool", dice.between(0, tool_count - 1));
        return dice.percent(10) ? tool + " double" : tool;
    }
    return current_doc() && dice.percent(55) ? work_picture(dice) : work_palette(dice);
}

}  // namespace velloro::drive

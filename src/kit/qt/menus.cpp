/*
 * Holds the menus' contents and answers which item a click or key stands for. menu_record loads a
 * menu from its template at first use, so even counting its items can create the record. Changes
 * to existing items go through change_item, which also refreshes what is on screen. Whether an
 * item is enabled depends on the whole chain above it, and both mouse and keyboard choices are
 * checked against that.
 */
#include <QKeySequence>
#include <map>

#include "kit/qt/convert.h"
#include "kit/qt/menu_bar.h"

namespace velloro {
namespace {

struct Menus {
    // A map keeps its records in place as others are loaded, so a reference to one stays good.
    // Pointers to items do not survive adding to their menu.
    std::map<MenuId, MenuRecord> records;
    std::vector<MenuId> bar;
    MenuId frame_menu;
    bool (*handle_frame_menu)(MenuItemId) = nullptr;
};
Menus menus;

std::string without_mnemonic(std::string text) {
    // The search goes on after the character that follows the erased mark, so a doubled one leaves
    // one: "Save &As" becomes "Save As", and "A && B" becomes "A & B".
    for (size_t mark = text.find('&'); mark != std::string::npos; mark = text.find('&', mark + 1)) text.erase(mark, 1);
    return text;
}

MenuItem make_item(const MenuItemTemplate& form) {
    MenuItem item{form.kind, without_mnemonic(form.text), qt_text(form.text)};
    item.submenu = form.submenu;
    const QStringList keys = qt_text(form.key).split(' ', Qt::SkipEmptyParts);
    item.shown_key = keys.value(0);
    // Each key in the list works, though only the first is shown: "Ctrl+Z Alt+Backspace" shows
    // Ctrl+Z and answers to both.
    for (const QString& key : keys) item.key_codes << QKeySequence(key, QKeySequence::PortableText)[0].toCombined();
    return item;
}

// Null for an item that the menu lacks.
MenuItem* find_item(MenuItemId id) {
    if (id.item < 1 || id.item > CountMItems(id.menu)) return nullptr;
    return &menu_record(id.menu).items[id.item - 1];
}

// As in the Toolbox, a change to an item that is not there does nothing.
template <class Change>
void change_item(MenuItemId id, Change change) {
    if (MenuItem* item = find_item(id)) change(*item);
    // Runs even when no item was found, as EnableItem counts on it after changing a whole menu.
    refresh_shown_menus();
}

int append(MenuId menu, MenuItem item) {
    menu_record(menu).items.push_back(std::move(item));
    return CountMItems(menu);
}

MenuItemId item_leading_to(MenuId submenu) {
    // Searches only the menus loaded so far. Items without a submenu hold MenuId{}, so callers
    // rule that value out first.
    for (const auto& [id, record] : menus.records) {
        const auto found = std::ranges::find(record.items, submenu, &MenuItem::submenu);
        if (found != record.items.end()) return {id, static_cast<int>(found - record.items.begin()) + 1};
    }
    return {};
}

MenuItemId item_with_key(MenuId menu, int key_code) {
    for (int number = 1; number <= CountMItems(menu); ++number) {
        const MenuItemId id{menu, number};
        const MenuItem& item = *find_item(id);
        // Skips separators and hidden items too, and with a disabled item everything in its
        // submenu.
        if (!is_item_enabled(id)) continue;
        if (item.key_codes.contains(key_code)) return id;
        if (item.submenu == MenuId{}) continue;
        if (const MenuItemId inner = item_with_key(item.submenu, key_code); inner.item != 0) return inner;
    }
    return {};
}

}  // namespace

MenuRecord& menu_record(MenuId id) {
    const auto [entry, is_new] = menus.records.try_emplace(id);
    if (is_new) {
        const MenuTemplate form = get_menu_template(id);
        entry->second.title = qt_text(form.title);
        std::ranges::transform(form.items, std::back_inserter(entry->second.items), make_item);
    }
    return entry->second;
}

bool menu_is_in_use(MenuId id) {
    return std::ranges::count(menus.bar, id) > 0 || (id != MenuId{} && item_leading_to(id).item != 0);
}

bool handled_by_frame_menu(MenuItemId item) {
    return item.menu == menus.frame_menu && menus.handle_frame_menu && is_item_enabled(item) &&
           menus.handle_frame_menu(item);
}

bool is_frame_menu(MenuId id) { return id == menus.frame_menu && menus.handle_frame_menu; }

void forget_menus() { menus = {}; }

// Replaces any record the menu had with an empty one, and its presence keeps menu_record from
// loading a template.
void NewMenu(MenuId menu, std::string_view title) { menus.records[menu] = {qt_literal(title)}; }

void set_frame_menu(MenuId menu, bool (*handle)(MenuItemId)) {
    menus.frame_menu = menu;
    menus.handle_frame_menu = handle;
}

void InsertMenu(MenuId menu) {
    menus.bar.push_back(menu);
    add_to_menu_bar(menu);
}

int AppendMenu(MenuId menu, std::string_view text, MenuId submenu) {
    // The new item appears when its menu next opens, since nothing is refreshed here.
    return append(menu, {MenuItemKind::command, std::string(text), qt_literal(text), {}, {}, submenu});
}

int append_separator(MenuId menu) { return append(menu, {MenuItemKind::separator}); }

void truncate_menu(MenuId menu, int item_count) {
    menu_record(menu).items.resize(std::clamp(item_count, 0, CountMItems(menu)));
}

int CountMItems(MenuId menu) { return static_cast<int>(menu_record(menu).items.size()); }

void SetItem(MenuItemId id, std::string_view text) {
    change_item(id, [&](MenuItem& item) {
        item.text = text;
        item.label = qt_literal(text);
    });
}

std::string GetItem(MenuItemId id) { return find_item(id) ? find_item(id)->text : std::string(); }

void CheckItem(MenuItemId id, bool checked) {
    change_item(id, [&](MenuItem& item) { item.checked = checked; });
}

void EnableItem(MenuItemId id, bool enabled) {
    // Item 0 stands for the menu itself.
    if (id.item == 0) menu_record(id.menu).enabled = enabled;
    change_item(id, [&](MenuItem& item) { item.enabled = enabled; });
}

bool is_item_enabled(MenuItemId id) {
    if (id.menu == MenuId{} || !menu_record(id.menu).enabled) return false;
    const MenuItem* const item = find_item(id);
    // Item 0 passes this test, so the question is then about the menu alone.
    if (id.item != 0 && !(item && item->kind == MenuItemKind::command && item->enabled)) return false;
    const MenuItemId parent = item_leading_to(id.menu);
    // Climbs from the submenu to the item that leads to it, until a menu has no such item.
    return parent.item == 0 || is_item_enabled(parent);
}

MenuItemId MenuSelect(const EventRecord& event) {
    // Checked again here, since the item may have been disabled while the event was waiting.
    return is_item_enabled(event.menu_item) ? event.menu_item : MenuItemId{};
}

MenuItemId MenuKey(const EventRecord& event) {
    // On many keyboards a sign such as + takes Shift to type.
    const bool is_sign =
        event.character > ' ' && event.character < Key::forward_delete && !std::isalpha(event.character);
    // The key as typed is tried in all menus before Shift is dropped, so an exact match wins.
    // Ctrl+Shift with + can thus find Ctrl++. Letters keep their Shift, so Ctrl+Shift+S does not
    // set off Ctrl+S.
    for (const int code : {event.key_code, is_sign ? event.key_code & ~int{Qt::ShiftModifier} : event.key_code}) {
        for (const MenuId menu : menus.bar) {
            if (const MenuItemId found = item_with_key(menu, code); found.item != 0) return found;
        }
    }
    return {};
}

}  // namespace velloro

/*
 * Builds the menu bar, runs the command behind a chosen item and keeps the items' texts, enabling
 * and check marks in step with the program. What each item does comes from command_table and
 * range_table. The module's own state is the last two effects, the modifiers of the latest choice
 * and the listed window titles. build_menus comes first: it leaves the items disabled and
 * subscribes the refresh that enables them.
 */
#include "app/shell/menu_commands.h"

#include "app/document/documents.h"
#include "app/files/plugins.h"
#include "app/shell/command_table.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/notices.h"
#include "app/toolkit/palette.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "kit/menus.h"
#include "resources/menus.h"

namespace velloro {
namespace {

struct MenuState {
    // Starting values, so that the items for repeating an effect have a name and a command before
    // one has been used.
    MenuItemId last_effect_command = SurfaceMenu::surface_lighting;
    MenuItemId previous_effect_command = FiltersMenu::map_distortion;
    Modifiers modifiers;
    std::vector<std::string> document_titles;  // as the Window menu lists them
};
MenuState state;

// Menus from the first plug-in menu upwards count without an upper limit.
bool is_effect(MenuItemId item) {
    return item == EffectsMenu::fill || (item.menu >= Menu::tone && item.menu <= Menu::special) ||
           item.menu >= first_plugin_menu;
}

// With surface_lighting last and map_distortion before it, running blur makes blur the last and
// surface_lighting the previous. Running blur again changes nothing; without the test both would
// become blur.
void remember_effect_command(MenuItemId item) {
    if (item != state.last_effect_command)
        state.previous_effect_command = std::exchange(state.last_effect_command, item);
}

bool allows(bool (*enabled)()) { return !enabled || enabled(); }

// False when the item has no command, or it is not possible now.
bool run_command(MenuItemId item) {
    for (const MenuCommand& command : command_table()) {
        // A row whose test fails does not end the search, but it does not run either.
        if (command.item != item || !command.run || !allows(command.enabled)) continue;
        command.run();
        return true;
    }
    for (const MenuRange& range : range_table()) {
        if (item.menu < range.first || item.menu > range.last || item.item < range.first_item) continue;
        if (!allows(range.enabled)) continue;
        range.run(item);
        return true;
    }
    return false;
}

void run_and_remember(MenuItemId item) {
    // What counts is that the command was run. Commands return nothing, so an effect whose dialog
    // was cancelled is remembered too.
    if (run_command(item) && is_effect(item)) remember_effect_command(item);
}

void rebuild_window_menu() {
    std::vector<std::string> titles;
    for (const ImageDoc* doc : document_table()) titles.push_back(GetWTitle(window_of(*doc)));
    // Most refreshes find the same titles and leave the menu alone.
    if (titles == state.document_titles) return;

    // Cuts off the old line and titles together. The line is added again only when titles follow,
    // which keeps the first one at first_document_item.
    truncate_menu(Menu::window, WindowMenu::full_window.item);
    if (!titles.empty()) append_separator(Menu::window);
    for (const std::string& title : titles) AppendMenu(Menu::window, title);
    state.document_titles = std::move(titles);
}

void update_item_texts() {
    const UndoState& undo = undo_state();
    SetItem(EditMenu::undo, GetIndString(!undo.armed   ? Message::cannot_undo
                                         : undo.redone ? Message::redo
                                                       : Message::undo));
    SetItem(EffectsMenu::last, GetItem(state.last_effect_command));
    SetItem(EffectsMenu::previous, GetItem(state.previous_effect_command));
    SetItem(WindowMenu::hide_palettes,
            GetIndString(palettes_hidden() ? Message::show_palettes : Message::hide_palettes));
}

void recompute_menus() {
    // Must come before the range checks below, which turn item numbers into places in the document
    // table.
    rebuild_window_menu();
    update_item_texts();
    // Item 0 stands for the menu as a whole.
    for (const MenuId menu : menu_bar_menus()) EnableItem({menu, 0}, menu != Menu::effects || current_doc());
    for (const MenuCommand& command : command_table()) {
        EnableItem(command.item, allows(command.enabled));
        if (command.checked) CheckItem(command.item, command.checked());
    }
    for (const MenuRange& range : range_table()) {
        if (!range.checked) continue;
        for (int item = range.first_item; item <= CountMItems(range.first); ++item) {
            CheckItem({range.first, item}, range.checked(item));
        }
    }
}

// An item is disabled until a row of the table says otherwise.
void disable_items(MenuId menu) {
    const std::vector<MenuItemTemplate> items = get_menu_template(menu).items;
    for (int item = 1; item <= std::ssize(items); ++item) {
        DisableItem({menu, item});
        // Zoom is left out because its items belong to a range, and recompute_menus enables only
        // items that have a row in command_table. Once disabled they would stay so.
        if (const MenuId submenu = items[item - 1].submenu; submenu != MenuId{} && submenu != Menu::zoom) {
            disable_items(submenu);
        }
    }
}

// A page of the help opens at once, also while a script plays or a dialog is up. About waits its turn, as any other
// command does.
bool open_help_at_once(MenuItemId item) { return item != HelpMenu::about && run_command(item); }

}  // namespace

void build_menus() {
    for (const MenuId menu : menu_bar_menus()) {
        InsertMenu(menu);
        disable_items(menu);
    }
    set_frame_menu(Menu::help, open_help_at_once);
    notice::recompute_menus.subscribe(recompute_menus);
}

void do_menu_command(MenuItemId item, Modifiers modifiers) {
    // Stored before the command runs, which may read them through command_modifiers.
    state.modifiers = modifiers;
    run_and_remember(item);
    refill_tile_pool();
    // Last, because the command may have changed what is possible.
    update_menus();
}

Modifiers command_modifiers() { return state.modifiers; }
void repeat_last_effect() { run_and_remember(state.last_effect_command); }
// Running the previous effect makes it the last one, so choosing this again and again alternates
// between the two.
void repeat_previous_effect() { run_and_remember(state.previous_effect_command); }

}  // namespace velloro

/*
 * Holds the state that silences menu updates, and passes update requests on as a notice, so that
 * the subscribers do the enabling.
 */
#include "app/toolkit/menu_state.h"

#include "app/toolkit/notices.h"
#include "kit/menus.h"
#include "resources/menus.h"

namespace velloro {

RunState& run_state() {
    static RunState state;
    return state;
}

void update_menus() {
    if (!run_state().playing_script && !run_state().colour_range_running) notice::recompute_menus.post();
}

// The help stays at hand.
void disable_all_menus() {
    for (const MenuId menu : menu_bar_menus()) {
        // Item 0 stands for the menu as a whole, so the states of its single items are not touched
        // here.
        if (menu != Menu::help) DisableItem({menu, 0});
    }
}

std::span<const MenuId> menu_bar_menus() {
    static constexpr MenuId menus[] = {Menu::program, Menu::file,   Menu::edit,    Menu::effects,
                                       Menu::options, Menu::window, Menu::strokes, Menu::help};
    return menus;
}

}  // namespace velloro

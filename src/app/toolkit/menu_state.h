// Keeping the menus in step with the program. What enables each item is in the shell's table of commands.
#pragma once

#include <span>

#include "base/resource_ids.h"

namespace velloro {

struct RunState {
    bool playing_script = false;
    bool colour_range_running = false;
};
RunState& run_state();

// Call it after any change that may enable, disable or check an item. It does nothing while either of the above runs.
void update_menus();

// Until the next update_menus.
void disable_all_menus();

// From left to right.
std::span<const MenuId> menu_bar_menus();

}  // namespace velloro

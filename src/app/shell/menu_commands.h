// The menu bar: building it, carrying out its commands, and keeping its items in step with the program.
#pragma once

#include "kit/events.h"

namespace velloro {

void build_menus();

// An item without a command does nothing.
void do_menu_command(MenuItemId item, Modifiers modifiers);

// For the commands that need them: the keys that were held when the running command was chosen.
Modifiers command_modifiers();

// Effects items 1 and 2.
void repeat_last_effect();
void repeat_previous_effect();

}  // namespace velloro

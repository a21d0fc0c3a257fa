// The plug-ins' menus and their commands.
#pragma once

#include "base/resource_ids.h"

namespace velloro {

// The submenus of filters: for those without a category, and then one for each category.
inline constexpr MenuId first_plugin_menu{60};
inline constexpr MenuId last_plugin_menu{79};

// Looks through the plug-in folder, once the menus are built. With Command held it first asks for another folder.
void load_plugins();

bool has_acquire_plugins();
bool has_export_plugins();

// For an item of the acquire modules' menu or of a filter menu.
void run_plugin_command(MenuItemId item);

}  // namespace velloro

// Menus. Each is known by its id and is read from the resources when it is first named. Items count from 1.
#pragma once

#include <string>

#include "kit/events.h"

namespace velloro {

// An empty menu in place of whatever had that id.
void NewMenu(MenuId menu, std::string_view title = {});

// Puts the menu at the end of the bar. Submenus and pop-up menus need no inserting.
void InsertMenu(MenuId menu);

// Texts given here show as they are: no character has a meaning. Both give the new item's number.
int AppendMenu(MenuId menu, std::string_view text, MenuId submenu = {});
int append_separator(MenuId menu);
void truncate_menu(MenuId menu, int item_count);
int CountMItems(MenuId menu);

void SetItem(MenuItemId item, std::string_view text);
std::string GetItem(MenuItemId item);  // without the mark of its mnemonic
void CheckItem(MenuItemId item, bool checked);

// Item 0 stands for the whole menu, which leaves the states of its items as they are.
void EnableItem(MenuItemId item, bool enabled = true);
inline void DisableItem(MenuItemId item) { EnableItem(item, false); }

// Whether the user can choose it: it shows, and it, its menu and whatever leads to its menu are enabled.
bool is_item_enabled(MenuItemId item);

// Shows the menu's title as chosen, without pulling the menu down; MenuId{} for none.
void HiliteMenu(MenuId menu);

// Choices of this menu go to the handler at once, wherever the program waits, as a menu of the frame's own does. The
// handler gives false for a choice that is to wait in the queue like any other.
void set_frame_menu(MenuId menu, bool (*handle)(MenuItemId));

// What a mouse_down in the menu bar chose; no item when it has been disabled since.
MenuItemId MenuSelect(const EventRecord& event);

// The enabled item that has this key, with or without Command, or no item. A caller that is taking text does not ask
// about Delete.
MenuItemId MenuKey(const EventRecord& event);

}  // namespace velloro

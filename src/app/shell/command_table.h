// Every menu command, one row each.
#pragma once

#include <span>

#include "base/resource_ids.h"

namespace velloro {

struct MenuCommand {
    MenuItemId item;
    void (*run)() = nullptr;      // null for an item that only leads to a submenu
    bool (*enabled)() = nullptr;  // null for always
    bool (*checked)() = nullptr;  // null for never
};

std::span<const MenuCommand> command_table();

// Menus, first to last by id, whose items from `first_item` on all have the same command.
struct MenuRange {
    MenuId first;
    MenuId last;
    int first_item;
    void (*run)(MenuItemId);
    bool (*enabled)() = nullptr;
    bool (*checked)(int item) = nullptr;
};

std::span<const MenuRange> range_table();

// In the Window menu, after its last command and a line.
inline constexpr int first_document_item = 18;

}  // namespace velloro

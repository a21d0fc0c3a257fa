// What the menus hold, and how Qt shows them.
#pragma once

#include <QList>
#include <QString>

class QAction;

#include "base/interface_resources.h"
#include "kit/menus.h"

namespace velloro {

struct MenuItem {
    MenuItemKind kind = MenuItemKind::hidden;
    std::string text;
    QString label;  // with its mnemonic
    QString shown_key;
    QList<int> key_codes;
    MenuId submenu{};
    bool enabled = true;
    bool checked = false;
};

struct MenuRecord {
    QString title;
    std::vector<MenuItem> items;
    bool enabled = true;
};

// menus.cpp
MenuRecord& menu_record(MenuId id);
bool menu_is_in_use(MenuId id);  // in the bar, or a submenu of one that is
bool handled_by_frame_menu(MenuItemId item);
bool is_frame_menu(MenuId id);  // the one that stays at hand under a dialog
void forget_menus();

// menu_bar.cpp
void add_to_menu_bar(MenuId id);
void refresh_shown_menus();
void post_menu_choice(MenuItemId item);
bool is_highlighted_title(const QAction& title);  // by HiliteMenu

}  // namespace velloro

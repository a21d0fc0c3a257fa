// The resources of VELLORO.RSR: texts, dialogs, menus, pictures, cursors and a few tables.
// resources/README.md describes their sources.
#pragma once

#include <array>

#include "base/resource_file.h"

namespace velloro {

// Where the interface resources, the help and the shipped libraries are installed: found from the running program.
Path installed_data_folder();

bool open_app_resources(const Path& file = installed_data_folder() / "VELLORO.RSR");
const ResourceMap& app_resources();  // empty until it is opened

enum class ItemKind : uint8_t { unused, user, button, check_box, radio, text, edit, picture, combo, group, line };
enum class Alignment : uint8_t { left, centre, right };
enum class TextStyle : uint8_t { plain, small, bold, title };

struct ItemTemplate {
    ItemKind kind = ItemKind::unused;
    Rect rect;
    std::string text;
    std::string tip;      // shown when the pointer rests on the item
    bool enabled = true;  // presses on it are reported
    Alignment alignment = Alignment::left;
    TextStyle style = TextStyle::plain;
    PictureId picture{};
};

enum class DialogKind : uint8_t { modal, palette, plain };

struct DialogTemplate {
    Rect bounds;  // of the content, in the frame's client area
    DialogKind kind = DialogKind::modal;
    std::string title;
    bool close_box = false;
    bool zoom_box = false;
    bool grow_box = false;
    std::vector<ItemTemplate> items;  // item n is items[n - 1]
};

// The kit lays an alert out around its text. Button n is item n, and the first is the default.
struct AlertTemplate {
    std::string text;
    std::vector<std::string> buttons;
};

enum class MenuItemKind : uint8_t { hidden, command, separator };

struct MenuItemTemplate {
    MenuItemKind kind = MenuItemKind::hidden;
    std::string text;  // & marks the mnemonic
    std::string key;   // as "Ctrl+Shift+N"; several are separated by blanks, and the first is shown
    MenuId submenu{};
};

struct MenuTemplate {
    std::string title;
    std::vector<MenuItemTemplate> items;  // item n is items[n - 1]
};

// 16 x 16 pixels, the leftmost in the top bit: black where data is set, else white where mask is, else clear.
struct CursorImage {
    std::array<uint16_t, 16> data{};
    std::array<uint16_t, 16> mask{};
    Point hot_spot;
};

// 8 x 8 pixels, the leftmost in the top bit; a set bit takes the foreground colour.
using Pattern = std::array<uint8_t, 8>;

// A missing resource is a fault of the program: these report it through DebugStr and give an empty value.
std::string GetIndString(TextId text);
DialogTemplate get_dialog_template(DialogId id);
AlertTemplate get_alert_template(AlertId id);
MenuTemplate get_menu_template(MenuId id);
CursorImage get_cursor_image(CursorId id);
std::vector<Pattern> get_pattern_list(PatternListId id);
std::vector<Rect> get_size_list(SizeListId id);
ByteSpan GetPicture(PictureId id);  // an SVG document

// The same as resources, for the packer.
Resource make_resource(int list, const std::vector<std::string>& texts);
Resource make_resource(DialogId id, const DialogTemplate& dialog);
Resource make_resource(AlertId id, const AlertTemplate& alert);
Resource make_resource(MenuId id, const MenuTemplate& menu);
Resource make_resource(CursorId id, const CursorImage& cursor);
Resource make_resource(PatternListId id, const std::vector<Pattern>& patterns);
Resource make_resource(SizeListId id, const std::vector<Rect>& sizes);
Resource make_resource(PictureId id, ByteSpan svg);

}  // namespace velloro

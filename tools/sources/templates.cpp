/*
 * Turns parsed TOML tables into the templates, images and lists that interface resources are made
 * of. Most parsers first reject unknown keys, then read the fields through the checked readers of
 * source.h, so a mistake surfaces as a SourceError. Dialogs and menus share place_item, which puts
 * each item table at its number, counted from 1, and notes its name in the ItemContext. The same
 * context supplies the ids of pictures and submenus, so its id_of must be set before an item
 * refers to one.
 */
#include "sources/templates.h"

#include <sstream>

namespace velloro {
namespace {

Rect parse_rect(const toml::node& node) {
    const std::vector<int> at = numbers_of(node, 4);
    return Rect::at(at[0], at[1], at[2], at[3]);
}

Rect parse_size(const toml::node& node) {
    const std::vector<int> size = numbers_of(node, 2);
    return Rect::of_size(size[0], size[1]);
}

// The source gives the horizontal part first: [3, 10] becomes v = 10, h = 3.
Point parse_point(const toml::table& source, std::string_view key) {
    if (!source.contains(key)) return {};
    const std::vector<int> xy = numbers_of(required(source, key), 2);
    return {.v = xy[1], .h = xy[0]};
}

// The still unused place of item `number`, whose name is noted.
template <class Item>
Item& place_item(std::vector<Item>& items, int number, const toml::table& source, ItemContext& context) {
    if (number < 1) throw SourceError(source, "items are counted from 1");
    if (number > std::ssize(items)) items.resize(number);
    // An entry still of the default kind counts as free. Growing the list for a high number leaves
    // such entries in the gap, and a later item may fill them.
    if (items[number - 1].kind != Item{}.kind) throw SourceError(source, "the item's number is used twice");
    if (source.contains("name")) context.item_names.emplace_back(required<std::string>(source, "name"), number);
    return items[number - 1];
}

struct ItemSyntax {
    std::string_view key;
    ItemKind kind;
    bool enabled;
};

// The key that holds an item's content also decides its kind; the flag is the default for
// "enabled".
constexpr ItemSyntax item_syntax[] = {
    {"button", ItemKind::button, true},    {"check_box", ItemKind::check_box, true}, {"radio", ItemKind::radio, true},
    {"edit", ItemKind::edit, true},        {"user", ItemKind::user, true},           {"combo", ItemKind::combo, true},
    {"text", ItemKind::text, false},       {"group", ItemKind::group, false},        {"line", ItemKind::line, false},
    {"picture", ItemKind::picture, false},
};

ItemTemplate parse_item(const toml::table& source, ItemContext& context) {
    for (const ItemSyntax& syntax : item_syntax) {
        if (!source.contains(syntax.key)) continue;
        // Only the key that matched is allowed, so a table with both "button" and "text" is
        // refused rather than read as a button.
        allow_only(source, {syntax.key, "n", "name", "at", "align", "style", "tip", "enabled"});
        ItemTemplate item{
            .kind = syntax.kind,
            .rect = parse_rect(required(source, "at")),
            .tip = value_or<std::string>(source, "tip", ""),
            .enabled = value_or(source, "enabled", syntax.enabled),
            .alignment = static_cast<Alignment>(choice_of(source, "align", {"left", "centre", "right"})),
            .style = static_cast<TextStyle>(choice_of(source, "style", {"plain", "small", "bold", "title"})),
        };
        const toml::node& content = required(source, syntax.key);
        if (item.kind == ItemKind::picture) {
            item.picture = PictureId{context.id_of("picture", content)};
        } else {
            // Content that is not text gives an empty string, not an error.
            item.text = content.value_or(std::string());
        }
        return item;
    }
    throw SourceError(source, "the item is of no kind");
}

MenuItemTemplate parse_menu_item(const toml::table& source, ItemContext& context) {
    allow_only(source, {"n", "name", "text", "key", "submenu", "separator"});
    // Returning early spares a separator the "text" that a command must have.
    if (source.contains("separator")) return {.kind = MenuItemKind::separator};
    return {
        .kind = MenuItemKind::command,
        .text = required<std::string>(source, "text"),
        .key = value_or<std::string>(source, "key", ""),
        .submenu = MenuId{source.contains("submenu") ? context.id_of("menu", required(source, "submenu")) : 0},
    };
}

// Widens the mask by one pixel around the data, diagonals included. A lone 0x0100 in row 5 adds
// 0x0380 to the mask of rows 4 to 6. Only data is read, so pixels added for one row do not spread
// further.
void add_halo(CursorImage& cursor) {
    const int rows = std::ssize(cursor.data);
    for (int y = 0; y < rows; ++y) {
        for (int near = std::max(y - 1, 0); near <= std::min(y + 1, rows - 1); ++near) {
            cursor.mask[y] |= cursor.data[near] | cursor.data[near] << 1 | cursor.data[near] >> 1;
        }
    }
}

}  // namespace

DialogTemplate parse_dialog(const toml::table& source, ItemContext& context) {
    allow_only(source, {"id", "title", "size", "place", "kind", "close_box", "zoom_box", "grow_box", "scope", "items"});
    DialogTemplate dialog{
        .bounds = parse_size(required(source, "size")).offset(parse_point(source, "place")),
        .kind = static_cast<DialogKind>(choice_of(source, "kind", {"modal", "palette", "plain"})),
        .title = value_or<std::string>(source, "title", ""),
        .close_box = value_or(source, "close_box", false),
        .zoom_box = value_or(source, "zoom_box", false),
        .grow_box = value_or(source, "grow_box", false),
    };
    // Numbered items go first, so that the others cannot take their places. With a, b (n = 1) and
    // c in the source, b becomes 1, a 2 and c 3.
    for (const bool numbered : {true, false}) {
        for (const toml::node& node : array_of(required(source, "items"))) {
            const toml::table& item = table_of(node);
            if (item.contains("n") != numbered) continue;
            const int number = value_or<int>(item, "n", std::ssize(dialog.items) + 1);
            // The right side of an assignment is evaluated first, so the item is parsed before the
            // list grows.
            place_item(dialog.items, number, item, context) = parse_item(item, context);
        }
    }
    return dialog;
}

MenuTemplate parse_menu(const toml::table& source, ItemContext& context) {
    allow_only(source, {"id", "title", "scope", "items"});
    MenuTemplate menu{.title = value_or<std::string>(source, "title", "")};
    for (const toml::node& node : array_of(required(source, "items"))) {
        if (node.is_string()) {
            menu.items.push_back({.kind = MenuItemKind::command, .text = value_of<std::string>(node)});
            continue;
        }
        const toml::table& item = table_of(node);
        // Menus are read in one pass: an item without "n" follows the highest number so far. After
        // one plain string and an item with n = 4, the next gets 5.
        const int number = value_or<int>(item, "n", std::ssize(menu.items) + 1);
        place_item(menu.items, number, item, context) = parse_menu_item(item, context);
    }
    return menu;
}

AlertTemplate parse_alert(const toml::table& source) {
    allow_only(source, {"id", "text", "buttons"});
    AlertTemplate alert{.text = required<std::string>(source, "text")};
    for (const toml::node& button : array_of(required(source, "buttons"))) {
        alert.buttons.push_back(value_of<std::string>(button));
    }
    return alert;
}

CursorImage parse_cursor(const toml::table& source) {
    allow_only(source, {"id", "hot", "halo", "art"});
    CursorImage cursor{.hot_spot = parse_point(source, "hot")};
    std::istringstream art(required<std::string>(source, "art"));
    size_t y = 0;
    // Reading by >> drops indentation and blank lines, so an empty row must be written with dots.
    // Short rows leave their right side clear.
    for (std::string row; art >> row; ++y) {
        if (y >= cursor.data.size() || row.size() > 16 || row.find_first_not_of("#o.") != row.npos) {
            throw SourceError(source, "a cursor is up to 16 rows of up to 16 of the characters # o .");
        }
        for (size_t x = 0; x < row.size(); ++x) {
            // The leftmost character is the top bit. '#' sets data and mask, 'o' the mask alone:
            // "#o." gives data 0x8000 and mask 0xC000.
            if (row[x] == '#') cursor.data[y] |= 0x8000 >> x;
            if (row[x] != '.') cursor.mask[y] |= 0x8000 >> x;
        }
    }
    // The halo needs the neighbouring rows, so it waits until all the art is read.
    if (value_or(source, "halo", false)) add_halo(cursor);
    return cursor;
}

std::vector<Pattern> parse_patterns(const toml::table& source) {
    std::vector<Pattern> patterns;
    for (const toml::node& node : array_of(required(source, "rows"))) {
        Pattern& pattern = patterns.emplace_back();
        // Each entry must have as many numbers as a Pattern has elements, which keeps the copy
        // within bounds.
        const std::vector<int> rows = numbers_of(node, pattern.size());
        std::copy(rows.begin(), rows.end(), pattern.begin());
    }
    return patterns;
}

std::vector<Rect> parse_sizes(const toml::table& source) {
    const bool placed = source.contains("rects");
    std::vector<Rect> rects;
    // "rects" holds four numbers per entry, "sizes" two; if both are present, "sizes" is ignored.
    for (const toml::node& node : array_of(required(source, placed ? "rects" : "sizes"))) {
        rects.push_back(placed ? parse_rect(node) : parse_size(node));
    }
    return rects;
}

}  // namespace velloro

// One dialog, menu or cursor from its table.
#pragma once

#include <functional>

#include "base/interface_resources.h"
#include "sources/source.h"

namespace velloro {

// What the items of a dialog or menu need of the other sources, and where they leave their names.
struct ItemContext {
    std::function<int(const std::string& kind, const toml::node& name)> id_of;
    std::vector<std::pair<std::string, int>> item_names;
};

DialogTemplate parse_dialog(const toml::table& source, ItemContext& context);
MenuTemplate parse_menu(const toml::table& source, ItemContext& context);
AlertTemplate parse_alert(const toml::table& source);
CursorImage parse_cursor(const toml::table& source);
std::vector<Pattern> parse_patterns(const toml::table& source);
std::vector<Rect> parse_sizes(const toml::table& source);

}  // namespace velloro

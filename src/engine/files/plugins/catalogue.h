// The entries of all plug-ins, in the order of their menus.
#pragma once

#include "engine/files/plugins/module_run.h"

namespace velloro {

enum class PluginKind { acquire, exporter, filter, menu_function };

struct PluginEntry {
    PluginKind kind{};
    std::string text;
    Path file;
    std::string symbol;  // of its function
    ModuleState state;
};

struct PluginMenu {
    std::string title;
    std::vector<PluginEntry> entries;
};

// The address of what a loaded plug-in exports under that name, or null.
using SymbolFinder = std::function<void*(const std::string& name)>;

// Whether text a comes before text b in a menu.
bool sorts_before(std::string_view a, std::string_view b);

struct PluginCatalogue {
    static constexpr size_t most_categories = 19;

    // Registers what the file offers; the extension says what to look for. Anything malformed is passed over.
    void add_file(const Path& file, const SymbolFinder& find, const PluginHost& host);

    PluginMenu acquire;
    PluginMenu exporters;
    std::vector<PluginMenu> filters{1};  // first those without a category, then one menu for each category
};

std::span<const OSType> plugin_file_types();

}  // namespace velloro

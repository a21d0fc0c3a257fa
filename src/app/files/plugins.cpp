/*
 * Catalogues the plug-ins in a folder, puts them into menus and runs the one picked. At start each
 * plug-in is loaded just long enough to be asked for its entries; later it is loaded again for
 * each run, by the path and symbol name in its entry. Menu items are tied to entries by position
 * alone: fill_menu lays them out in catalogue order, and find_entry counts back from menu and item
 * number. The folder has to be set before a plug-in is loaded, as make_host reads it.
 */
#include "app/files/plugins.h"

#include <numeric>

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/files/acquired_picture.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "base/file_types.h"
#include "base/interface_resources.h"
#include "engine/brush/colours.h"
#include "engine/files/plugins/catalogue.h"
#include "engine/files/plugins/menu_plugin.h"
#include "engine/files/plugins/modules.h"
#include "engine/files/plugins/plugin_folder.h"
#include "kit/events.h"
#include "kit/menus.h"
#include "kit/program_folder.h"
#include "kit/shared_object.h"
#include "kit/standard_file.h"
#include "resources/files/plugins.h"
#include "resources/menus.h"

namespace velloro {
namespace {

struct Plugins {
    Path plugin_folder;
    PluginCatalogue catalogue;
};
Plugins plugins;

PluginHost make_host() {
    // Filled anew at each call, so a plug-in gets the colours of that moment.
    return {.plugin_folder = plugins.plugin_folder,
            .program_folder = program_folder(),
            .progress = &progress_dialog(),
            .name_progress = rename_progress,
            .warn = [](const Failure& failure) { error_alert(failure); },
            .foreground = paint_colours().current_colour,
            .background = paint_colours().secondary_colour};
}

std::optional<SharedObject> load_plugin(const Path& file) {
    const PluginFolderScope folder(make_host());
    return SharedObject::load(file);
}

// Cancel means that there is none, from now on.
Path ask_plugin_folder(const Path& start) {
    const std::span<const OSType> types = plugin_file_types();
    const SFReply reply = SFGetFile({GetIndString(Message::choose_plugin), {types.begin(), types.end()}, start});
    // The user points at a plug-in, and the folder around it is taken. After Cancel the empty path
    // is stored too, which find_plugin_folder accepts as an answer at the next start.
    const Path folder = reply.good ? reply.file.parent_path() : Path();
    update_prefs_file([&](ResourceMap& preferences) { store_plugin_folder(preferences, folder); });
    return folder;
}

// Empty when there is none.
Path find_plugin_folder() {
    const std::optional<Path> stored = stored_plugin_folder(prefs_file()->map());
    // A relative path is put under the program's folder, while an absolute one replaces it whole.
    const Path folder = stored && !stored->empty() ? program_folder() / *stored : Path();
    std::error_code error;
    const bool is_our_own = !folder.empty() && stored->is_relative();
    if (is_our_own) std::filesystem::create_directory(folder, error);

    // With nothing stored the user is asked. A stored empty path means no plug-ins, a relative
    // folder is taken as it is after the attempt to create it, and an absolute one has to exist
    // still, or the user is asked again.
    const bool settled = stored && (folder.empty() || is_our_own || std::filesystem::is_directory(folder, error));
    return settled && !GetKeys().modifiers.command ? folder : ask_plugin_folder(folder);
}

void fill_menu(MenuId id, const PluginMenu& menu) {
    for (const PluginEntry& entry : menu.entries) AppendMenu(id, entry.text);
}

// The filter menus go at the end of the Effects menu, by their titles.
void build_filter_menus(std::vector<PluginMenu>& menus) {
    // The first menu, for filters without a category, takes its title from an item that
    // truncate_menu is about to remove, so this has to come first. The menu has to exist even when
    // it has no entries.
    menus.front().title = GetItem(EffectsMenu::first_plugin);
    std::vector<int> order(menus.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted, not the menus, because each menu's number comes from its place in the
    // catalogue. The third menu gets 60 + 2 = 62 wherever its title sorts to, and find_entry turns
    // 62 back into index 2.
    std::ranges::stable_sort(order, sorts_before, [&](int index) { return menus[index].title; });

    truncate_menu(Menu::effects, EffectsMenu::first_plugin.item - 1);
    for (const int index : order) {
        const MenuId id{static_cast<int>(first_plugin_menu) + index};
        NewMenu(id, menus[index].title);
        fill_menu(id, menus[index]);
        EnableItem({Menu::effects, AppendMenu(Menu::effects, menus[index].title, id)}, !menus[index].entries.empty());
    }
}

PluginEntry* find_entry(MenuItemId item) {
    std::vector<PluginMenu>& filters = plugins.catalogue.filters;
    // A menu number below the first one wraps round to a huge value and so fails the size test
    // below.
    const size_t filter_menu = static_cast<int>(item.menu) - static_cast<int>(first_plugin_menu);
    PluginMenu* menu = item.menu == Menu::acquire_modules ? &plugins.catalogue.acquire
                       : filter_menu < filters.size()     ? &filters[filter_menu]
                                                          : nullptr;
    return menu && item.item >= 1 && item.item <= std::ssize(menu->entries) ? &menu->entries[item.item - 1] : nullptr;
}

void run_entry(PluginEntry& entry, const SharedObject& plugin) {
    const char* symbol = entry.symbol.c_str();
    if (entry.kind == PluginKind::acquire) {
        return acquire_finish(run_acquire_plugin(plugin.symbol<VelloroEntryPoint>(symbol), entry.state, make_host()));
    }
    ImageDoc* doc = current_doc();
    if (!doc) return;
    const Result<void> result =
        entry.kind == PluginKind::filter
            ? run_filter_plugin(*doc, plugin.symbol<VelloroEntryPoint>(symbol), entry.state, make_host())
            : run_query_menu_plugin(*doc, plugin.symbol<VelloroMenuFunction>(symbol), make_host());
    // Redrawn before the result is looked at, since a plug-in that fails may have changed part of
    // the picture.
    inval_doc_window(*doc);
    succeeded(result);
}

}  // namespace

void load_plugins() {
    plugins = {find_plugin_folder()};
    for (const Path& file : files_in_folder(plugins.plugin_folder)) {
        std::error_code error;
        if (std::ranges::count(plugin_file_types(), file_type_of(file)) == 0 || !is_regular_file(file, error)) continue;
        const std::optional<SharedObject> plugin = load_plugin(file);
        if (!plugin) continue;
        const SymbolFinder find = [&](const std::string& name) { return plugin->symbol<void>(name.c_str()); };
        plugins.catalogue.add_file(file, find, make_host());
    }
    fill_menu(Menu::acquire_modules, plugins.catalogue.acquire);
    fill_menu(Menu::export_modules, plugins.catalogue.exporters);
    build_filter_menus(plugins.catalogue.filters);
}

bool has_acquire_plugins() { return !plugins.catalogue.acquire.entries.empty(); }
bool has_export_plugins() { return !plugins.catalogue.exporters.entries.empty(); }

// A plug-in is loaded only while it runs.
void run_plugin_command(MenuItemId item) {
    PluginEntry* entry = find_entry(item);
    if (!entry) return;
    const std::optional<SharedObject> plugin = load_plugin(entry->file);
    if (!plugin) return;
    // The file may have changed since the catalogue was built, so the symbol is looked up before
    // it is called.
    if (!plugin->symbol<void>(entry->symbol.c_str())) return error_alert(Message::plugin_entry_missing);
    show_wait_cursor();
    run_entry(*entry, *plugin);
}

}  // namespace velloro

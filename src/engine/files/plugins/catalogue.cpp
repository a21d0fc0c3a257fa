/*
 * Finds what a loaded plug-in module offers and files it under the menus of the catalogue. Entries
 * are announced by resources numbered from 1; each also needs the "PiMI" resource and the
 * "ENTRYPOINT" export of the same number. An effect_module file that lacks a resource at number 1
 * is asked for its own list through PI_QueryMenu instead, and those items join the first filter
 * menu. Filter menus stay sorted, while acquire and export entries keep the order in which they
 * were registered.
 */
#include "engine/files/plugins/catalogue.h"

#include <cctype>

#include "base/file_types.h"
#include "base/text.h"
#include "engine/files/plugins/menu_plugin.h"

namespace velloro {
namespace {

constexpr int last_index = 98;
constexpr int resource_format = 3;
constexpr int module_version = 4;

struct ResourceKind {
    OSType file_type;  // of the files that hold only this kind
    const char* name;
    PluginKind kind;
};

constexpr ResourceKind resource_kinds[] = {
    {FileType::acquire_module, "_8BAM", PluginKind::acquire},
    {FileType::export_module, "_8BEM", PluginKind::exporter},
    {FileType::filter_module, "_8BFM", PluginKind::filter},
};

const VelloroBlock* find_resource(const SymbolFinder& find, const char* type, int index) {
    return static_cast<const VelloroBlock*>(find(format_text("%s_%d", type, index)));
}

// Both resources of an entry begin with their format and a text.
std::optional<std::string> read_leading_text(ByteReader& in) {
    if (in.u16() != resource_format) return std::nullopt;
    std::string text;
    // The zero that ends the text is consumed but not kept. ok() is asked after the loop, so a
    // failed read gives nothing rather than part of a text.
    for (uint8_t byte = in.u8(); byte != 0; byte = in.u8()) text += static_cast<char>(byte);
    return in.ok() ? std::optional(text) : std::nullopt;
}

// Nothing when the module is of another version, or meant for another program.
std::optional<std::string> read_category(const VelloroBlock* info) {
    ByteReader in(bytes_of(info), ByteOrder::little);
    const std::optional<std::string> category = read_leading_text(in);
    const int version = in.u16();
    in.skip(6);
    // A counted block: its length is read first, then that many bytes and 2 more are skipped. A
    // length of 10 skips 12.
    in.skip(in.u16() + 2);
    const std::string_view required_host = as_text(in.bytes(4));
    return version == module_version && (required_host == "QVPS" || required_host == "    ") ? category : std::nullopt;
}

void insert_sorted(PluginMenu& menu, PluginEntry entry) {
    // The upper bound puts an entry after those with an equal text, so equals keep their order of
    // arrival. The menu must already be sorted by sorts_before.
    const auto place = std::ranges::upper_bound(menu.entries, entry.text, sorts_before, &PluginEntry::text);
    menu.entries.insert(place, std::move(entry));
}

// The reference holds only until another menu is added, since the vector may move its elements.
PluginMenu& menu_of_category(std::vector<PluginMenu>& menus, std::string category) {
    const auto found = std::ranges::find(menus, category, &PluginMenu::title);
    if (found != menus.end()) return *found;
    // The first menu is not counted, so 19 categories make 20 menus; entries of further new
    // categories fall back to the first one.
    if (menus.size() > PluginCatalogue::most_categories) return menus.front();
    std::erase(category, '&');
    return menus.emplace_back(PluginMenu{category});
}

void register_plugin_entry(PluginCatalogue& catalogue, const SymbolFinder& find, const VelloroBlock* name_resource,
                           int index, PluginKind kind, const Path& file) {
    ByteReader name(bytes_of(name_resource), ByteOrder::little);
    const std::optional<std::string> text = read_leading_text(name);
    const std::optional<std::string> category = read_category(find_resource(find, "PiMI", index));
    const std::string symbol = format_text("ENTRYPOINT%d", index);
    // An incomplete entry is dropped alone; the caller still goes on to the next index.
    if (!text || !category || !find(symbol)) return;

    PluginEntry entry{kind, *text, file, symbol};
    if (kind == PluginKind::filter) {
        // Done before the insertion, because the sorting looks at the final text.
        std::ranges::replace(entry.text, '/', ':');
        insert_sorted(menu_of_category(catalogue.filters, *category), entry);
    } else {
        (kind == PluginKind::acquire ? catalogue.acquire : catalogue.exporters).entries.push_back(entry);
    }
}

// Goes on until a resource is missing, and gives the index at which that was.
int register_module_entries(PluginCatalogue& catalogue, const SymbolFinder& find, const Path& file) {
    const OSType type = file_type_of(file);
    const bool all_kinds = type == FileType::any_module || type == FileType::effect_module;
    for (int index = 1; index <= last_index; ++index) {
        for (const ResourceKind& kind : resource_kinds) {
            if (!all_kinds && kind.file_type != type) continue;
            const VelloroBlock* name = find_resource(find, kind.name, index);
            if (!name) return index;
            register_plugin_entry(catalogue, find, name, index, kind.kind, file);
        }
    }
    return last_index + 1;
}

}  // namespace

bool sorts_before(std::string_view a, std::string_view b) {
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    const auto folded = [](unsigned char c) { return std::tolower(c); };
    return std::ranges::lexicographical_compare(a, b, {}, folded, folded);
}

void PluginCatalogue::add_file(const Path& file, const SymbolFinder& find, const PluginHost& host) {
    // A result of 1 means that a resource was already missing at the first index; anything higher
    // rules out the query.
    if (register_module_entries(*this, find, file) > 1 || file_type_of(file) != FileType::effect_module) return;
    auto* query = reinterpret_cast<VelloroQueryMenu*>(find("PI_QueryMenu"));
    if (!query) return;
    for (const QueryMenuEntry& item : query_menu_plugins(query, host)) {
        const std::string symbol = format_text("ORDINAL%d", item.ordinal);
        if (find(symbol)) insert_sorted(filters.front(), {PluginKind::menu_function, item.text, file, symbol});
    }
}

std::span<const OSType> plugin_file_types() {
    static constexpr OSType types[] = {FileType::acquire_module, FileType::export_module, FileType::filter_module,
                                       FileType::any_module, FileType::effect_module};
    return types;
}

}  // namespace velloro

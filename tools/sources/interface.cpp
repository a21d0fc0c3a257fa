/*
 * Compiles the TOML sources of the interface into resources and into headers that declare their
 * ids as constants. Loading comes first and notes the ids of all entries; then each entry is
 * compiled by its kind, so that a dialog or menu can refer to others by name. String lists are
 * gathered along the way and stored after the last entry. Names and numbers are claimed as they
 * appear, and a second claim, like other bad input, ends the work with a SourceError.
 */
#include "sources/interface.h"

#include <cctype>

#include "base/list.h"
#include "base/text.h"
#include "sources/templates.h"

namespace velloro {
namespace {

// tool_bar becomes ToolBar: underscores are dropped, and the letter after one is made a capital,
// like the first.
std::string camel_case(std::string_view name) {
    std::string joined;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '_') continue;
        joined += i == 0 || name[i - 1] == '_' ? static_cast<char>(std::toupper(name[i])) : name[i];
    }
    return joined;
}

// One [kind.name] table of a source file.
struct Entry {
    Path file;
    std::string kind;
    std::string name;
    const toml::table& source;
};

class Compiler {
public:
    explicit Compiler(const Path& sources) : sources_(sources) {}

    // Meant to run once for each Compiler, since the result is moved out at the end. The loading
    // loop must finish before the first entry is compiled, or a name defined in a later file would
    // have no id yet.
    CompiledInterface compile() {
        for (const Path& file : source_files(sources_)) {
            if (*file.lexically_relative(sources_).begin() != "libraries") load(file);
        }
        for (const Entry& entry : entries_) compile(entry);
        for (const auto& [list, texts] : string_lists_) result_.resources.put(make_resource(list, texts));
        for (auto& [path, header] : result_.headers) {
            header =
                "// Generated from the file of this name under resources/.\n#pragma once\n\n"
                "#include \"base/resource_ids.h\"\n\n" +
                header;
        }
        return std::move(result_);
    }

private:
    void load(const Path& file) {
        for (auto&& [kind, members] : files_.emplace_back(read_source(file))) {
            for (const auto& [name, node] : entries_in_order(table_of(members))) {
                note_id(entries_.emplace_back(Entry{file, std::string(kind.str()), name, table_of(*node)}));
            }
        }
    }

    void note_id(const Entry& entry) {
        // A strings table may be spread over several files. One of them gives the id and the
        // others leave it out, and id_of finds it for all of them by the list's name.
        if (entry.kind == "strings" && !entry.source.contains("id")) return;
        const int id = required<int>(entry.source, "id");
        // The name and the number are both claimed within the kind, so a menu and a dialog may
        // share an id, but two menus may not.
        claim(entry.source, entry.kind + " " + entry.name, entry);
        claim(entry.source, entry.kind + " " + std::to_string(id), entry);
        ids_[{entry.kind, entry.name}] = id;
    }

    void claim(const toml::node& where, const std::string& what, const Entry& entry) {
        const auto [owner, is_new] = owners_.emplace(what, entry.file);
        if (!is_new) throw SourceError(where, what + " is also defined in " + owner->second.string());
    }

    int id_of(const std::string& kind, const std::string& name, const toml::node& where) const {
        const auto found = ids_.find({kind, name});
        if (found == ids_.end()) throw SourceError(where, "no " + kind + " named '" + name + "' has an id");
        return found->second;
    }

    // The source files/plugins.toml fills resources/files/plugins.h. A text folder_name in the
    // strings table PluginText, as item 3 of a list with the id 200, becomes TextId
    // folder_name{200, 3} in velloro::PluginText. Each line opens its own namespace, so scopes can
    // come in any order.
    void declare(const Entry& entry, const std::string& scope, const std::string& type, const std::string& name,
                 const std::string& value) {
        const Path header = ("resources" / entry.file.lexically_relative(sources_)).replace_extension(".h");
        result_.headers[header] += format_text("namespace velloro::%s { inline constexpr %s %s{%s}; }\n", scope.c_str(),
                                               type.c_str(), name.c_str(), value.c_str());
    }

    void add(const Entry& entry, const std::string& scope, const std::string& id_type, Resource resource) {
        declare(entry, scope, id_type, entry.name, std::to_string(resource.id));
        result_.resources.put(std::move(resource));
    }

    void compile(const Entry& entry) {
        const toml::table& source = entry.source;
        const int id = id_of(entry.kind, entry.name, source);
        if (entry.kind == "strings") return compile_strings(entry, id);
        if (entry.kind == "dialog") return compile_dialog(entry, id);
        if (entry.kind == "menu") return compile_menu(entry, id);
        if (entry.kind == "picture") return compile_picture(entry, id);
        if (entry.kind == "alert") {
            return add(entry, "AlertBox", "AlertId", make_resource(AlertId{id}, parse_alert(source)));
        }
        if (entry.kind == "cursor") {
            return add(entry, "Cursor", "CursorId", make_resource(CursorId{id}, parse_cursor(source)));
        }
        if (entry.kind == "patterns") {
            return add(entry, "Patterns", "PatternListId", make_resource(PatternListId{id}, parse_patterns(source)));
        }
        if (entry.kind == "sizes") {
            return add(entry, "Sizes", "SizeListId", make_resource(SizeListId{id}, parse_sizes(source)));
        }
        throw SourceError(source, "'" + entry.kind + "' is no kind of resource");
    }

    void compile_strings(const Entry& entry, int list) {
        std::vector<std::string>& texts = string_lists_[list];
        int item = 0;
        for (const auto& [name, node] : entries_in_order(entry.source)) {
            if (name == "id") continue;
            const toml::array* numbered = node->as_array();
            if (numbered && numbered->size() != 2) throw SourceError(*node, "a number and a text are expected");
            // A plain text takes the number after the previous one; a pair with the number 5 jumps
            // there, and the next plain text gets 6. Counting starts again in each table, so a
            // further table of the same list has to begin with a pair if number 1 is taken.
            item = numbered ? value_of<int>(numbered->front()) : item + 1;
            if (item < 1) throw SourceError(*node, "texts are counted from 1");
            claim(*node, entry.name + "::" + name, entry);
            claim(*node, entry.name + " " + std::to_string(item), entry);
            // Only ever grows, as another table of the list may have filled higher places. Numbers
            // that are skipped stay as empty texts.
            if (item > std::ssize(texts)) texts.resize(item);
            texts[item - 1] = value_of<std::string>(numbered ? numbered->back() : *node);
            declare(entry, entry.name, "TextId", name, format_text("%d, %d", list, item));
        }
    }

    // Lets the parsers turn a kind and a name into an id; a name that has none is reported at the
    // place where it is used.
    ItemContext item_context() const {
        return {[this](const std::string& kind, const toml::node& name) {
            return id_of(kind, value_of<std::string>(name), name);
        }};
    }

    void compile_dialog(const Entry& entry, int id) {
        ItemContext context = item_context();
        add(entry, "Dialog", "DialogId", make_resource(DialogId{id}, parse_dialog(entry.source, context)));
        const std::string scope = value_or(entry.source, "scope", camel_case(entry.name));
        // The names are there only after parse_dialog has filled the context, so this has to
        // follow it.
        for (const auto& [name, item] : context.item_names) declare(entry, scope, "int", name, std::to_string(item));
    }

    void compile_menu(const Entry& entry, int id) {
        ItemContext context = item_context();
        add(entry, "Menu", "MenuId", make_resource(MenuId{id}, parse_menu(entry.source, context)));
        // The ending keeps a menu apart from a dialog of the same name: file gives FileMenu here
        // and File there.
        const std::string scope = value_or(entry.source, "scope", camel_case(entry.name) + "Menu");
        for (const auto& [name, item] : context.item_names) {
            declare(entry, scope, "MenuItemId", name, format_text("MenuId{%d}, %d", id, item));
        }
    }

    void compile_picture(const Entry& entry, int id) {
        const auto svg = read_file(entry.file.parent_path() / required<std::string>(entry.source, "svg"));
        if (!svg) throw SourceError(entry.source, "the picture's file cannot be read");
        add(entry, "Picture", "PictureId", make_resource(PictureId{id}, *svg));
    }

    Path sources_;
    // The entries hold references into these tables, so a table must stay in place while more
    // files are added.
    List<toml::table> files_;
    std::vector<Entry> entries_;
    std::map<std::pair<std::string, std::string>, int> ids_;  // by kind and name
    std::map<std::string, Path> owners_;                      // the file that took a name or a number
    std::map<int, std::vector<std::string>> string_lists_;
    CompiledInterface result_;
};

}  // namespace

CompiledInterface compile_interface(const Path& sources) { return Compiler(sources).compile(); }

}  // namespace velloro

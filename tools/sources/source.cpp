/*
 * Loads TOML files and checks the shape of what they hold, turning a mistake into an exception
 * whose text begins with path and line. The readers build on each other: numbers_of goes through
 * array_of and value_of, choice_of through required. Nodes are handed on by reference or pointer,
 * so the parsed table must outlive them.
 */
#include "sources/source.h"

#include <algorithm>
#include <cstdio>

namespace velloro {
namespace {

std::string place_of(const toml::source_region& region) {
    return (region.path ? *region.path : "?") + ":" + std::to_string(region.begin.line) + ": ";
}

}  // namespace

SourceError::SourceError(const toml::node& where, const std::string& what)
    : std::runtime_error(place_of(where.source()) + what) {}

toml::table read_source(const Path& file) {
    try {
        return toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        // A syntax error leaves no node to point at, so the place comes from the parse_error and
        // the inherited constructor takes the finished text.
        throw SourceError(place_of(error.source()) + std::string(error.description()));
    }
}

std::vector<Path> source_files(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the result the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::pair<std::string, const toml::node*>> entries_in_order(const toml::table& table) {
    std::vector<std::pair<std::string, const toml::node*>> entries;
    for (const auto& [key, node] : table) entries.emplace_back(key.str(), &node);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.second->source().begin < b.second->source().begin; });
    return entries;
}

const toml::table& table_of(const toml::node& node) {
    if (!node.is_table()) throw SourceError(node, "a table is expected");
    return *node.as_table();
}

const toml::array& array_of(const toml::node& node) {
    if (!node.is_array()) throw SourceError(node, "an array is expected");
    return *node.as_array();
}

const toml::node& required(const toml::table& table, std::string_view key) {
    // An absent key has no place of its own, so the error points at the table.
    if (!table.contains(key)) throw SourceError(table, "'" + std::string(key) + "' is missing");
    return *table.get(key);
}

std::vector<int> numbers_of(const toml::node& node, size_t count) {
    std::vector<int> numbers;
    for (const toml::node& number : array_of(node)) numbers.push_back(value_of<int>(number));
    if (numbers.size() != count) throw SourceError(node, std::to_string(count) + " numbers are expected");
    return numbers;
}

int choice_of(const toml::table& table, std::string_view key, std::initializer_list<std::string_view> names) {
    // The first name is thus the default. Callers that cast the result to an enum need the names
    // in the enum's order.
    if (!table.contains(key)) return 0;
    const auto name = required<std::string>(table, key);
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw SourceError(table, "'" + name + "' is no " + std::string(key));
    return static_cast<int>(found - names.begin());
}

void allow_only(const toml::table& table, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, node] : table) {
        if (std::find(keys.begin(), keys.end(), key.str()) == keys.end()) {
            throw SourceError(node, "'" + std::string(key.str()) + "' is not known here");
        }
    }
}

int run_tool(void (*work)(const Path& sources, const Path& output), int argc, char** argv) {
    try {
        // argc counts the program's name too. Throwing lets the handler below print the usage
        // line.
        if (argc != 3) throw SourceError("usage: " + std::string(argv[0]) + " RESOURCES OUTPUT-FOLDER");
        work(argv[1], argv[2]);
        return 0;
    } catch (const std::runtime_error& error) {
        // Errors of std::filesystem derive from runtime_error as well, so an unreadable folder
        // also ends here.
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}

}  // namespace velloro

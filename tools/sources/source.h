// Reading the TOML files under resources/. A mistake in one throws a SourceError that says where it is.
#pragma once

#include <stdexcept>
#include <string>
#include <toml++/toml.h>
#include <vector>

#include "base/files.h"

namespace velloro {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
    SourceError(const toml::node& where, const std::string& what);
};

toml::table read_source(const Path& file);

// The files of a folder and its sub-folders that have the extension, sorted by path.
std::vector<Path> source_files(const Path& folder, std::string_view extension = ".toml");

// The entries of a table in the order of the file, which toml++ does not keep.
std::vector<std::pair<std::string, const toml::node*>> entries_in_order(const toml::table& table);

const toml::table& table_of(const toml::node& node);
const toml::array& array_of(const toml::node& node);
const toml::node& required(const toml::table& table, std::string_view key);

// T is bool, int, double or std::string.
template <class T>
T value_of(const toml::node& node) {
    if (const std::optional<T> value = node.value<T>()) return *value;
    throw SourceError(node, "the value is of the wrong kind");
}

template <class T>
T required(const toml::table& table, std::string_view key) {
    return value_of<T>(required(table, key));
}

template <class T>
T value_or(const toml::table& table, std::string_view key, T fallback) {
    return table.contains(key) ? required<T>(table, key) : fallback;
}

// An array of exactly `count` whole numbers.
std::vector<int> numbers_of(const toml::node& node, size_t count);

// The place in `names` of the text under the key; 0 when the key is absent.
int choice_of(const toml::table& table, std::string_view key, std::initializer_list<std::string_view> names);

// Catches misspelt keys.
void allow_only(const toml::table& table, std::initializer_list<std::string_view> keys);

// Runs a tool's work and gives its exit status, printing a SourceError as a compiler would.
int run_tool(void (*work)(const Path& sources, const Path& output), int argc, char** argv);

}  // namespace velloro

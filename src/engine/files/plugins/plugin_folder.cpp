/*
 * Converts the plug-in folder to and from a preferences record, keeping apart an unknown folder, a
 * marker for none, and a path.
 */
#include "engine/files/plugins/plugin_folder.h"

namespace velloro {
namespace {

constexpr OSType record_type = os_type("PGIN");
constexpr size_t record_size = 128;  // at least; a longer path makes the record longer
constexpr std::string_view no_folder = "\xFF\xFF\xFF\xFF";

}  // namespace

std::optional<Path> stored_plugin_folder(const ResourceMap& preferences) {
    const Resource* record = preferences.find(record_type, 0);
    if (!record) return std::nullopt;
    if (as_text(record->data).starts_with(no_folder)) return Path();
    const std::string path = ByteReader(record->data).cstring(record->data.size());
    return path.empty() ? std::nullopt : std::optional<Path>(path);
}

void store_plugin_folder(ResourceMap& preferences, const Path& folder) {
    ByteWriter record;
    // The added byte leaves room for the closing zero: a path of 200 bytes makes a record of 201,
    // one of 20 a record of 128.
    record.cstring(folder.empty() ? no_folder : folder.native(), std::max(record_size, folder.native().size() + 1));
    preferences.put({.type = record_type, .id = 0, .data = record.take()});
}

}  // namespace velloro

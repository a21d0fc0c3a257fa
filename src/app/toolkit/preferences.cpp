/*
 * Keeps the settings in memory and in one record of the preferences file. prefs_file() must refer
 * to the open file before load_prefs runs; that decodes the record into prefs(), or falls back on
 * defaults and saves them at once. Code then changes prefs() directly and calls save_prefs, which
 * encodes the whole record again through update_prefs_file.
 */
#include "app/toolkit/preferences.h"

#include "app/toolkit/alerts.h"
#include "base/interface_resources.h"
#include "engine/libraries/update_file.h"
#include "kit/cursors.h"
#include "resources/common.h"
#include "resources/toolkit/cursors.h"

namespace velloro {
namespace {

constexpr OSType prefs_type = os_type("PTRP");
constexpr int prefs_id = 1;
constexpr int prefs_version = 3;
// The sum of the fields that store_prefs writes: 1 + 1 + 2 + 64 + 2 + 62 + 32 + 64 + 64 = 292. A
// change to a field's size must be matched here, or decode_prefs will misjudge the record.
constexpr size_t record_size = 292;
constexpr size_t unused_size = 62;
// The extra byte holds the closing zero here, and the length byte in the volume's field.
constexpr size_t library_field = PrefsRecord::max_library_name + 1;
constexpr size_t volume_field = PrefsRecord::max_volume_name + 1;

constexpr int rebuild_flag = 0x04;
// Reading and writing share this table, so that their bits agree. The rebuild flag is not in it:
// store_prefs thus writes the record without that flag, and a rebuild happens once.
constexpr std::pair<int, bool PrefsRecord::*> stored_flags[] = {
    {0x01, &PrefsRecord::show_clone_cursor},
    {0x02, &PrefsRecord::no_background_writeback},
    {0x08, &PrefsRecord::shrink_by_copy_bits},
    {0x10, &PrefsRecord::warn_outside_selection},
};

PrefsRecord default_prefs() {
    return {.brush_library = GetIndString(FileName::brush_library),
            .paper_library = GetIndString(FileName::paper_library),
            .outline_library = GetIndString(FileName::frisket_library)};
}

void read_library_name(ByteReader& reader, std::string& name) {
    // An empty name in the record leaves the default that the caller has put in place.
    if (std::string stored = reader.cstring(library_field); !stored.empty()) name = std::move(stored);
}

std::optional<PrefsRecord> decode_prefs(ByteSpan data) {
    ByteReader reader(data, memory_order);
    // The reads, here and below, must follow the order of the writes in store_prefs, as nothing in
    // the record marks where a field begins.
    const int version = reader.u8(), flags = reader.u8(), cursor = reader.i16();
    // A version above 3 is accepted, and read by this same layout.
    if (data.size() < record_size || version < prefs_version || (flags & rebuild_flag)) return std::nullopt;

    PrefsRecord record = default_prefs();
    for (const auto& [bit, field] : stored_flags) record.*field = flags & bit;
    // A number outside the table, such as 0 or 34, leaves the default of 1, so that
    // brush_cursor_id can index with it.
    if (cursor >= 1 && cursor <= brush_cursor_count) record.brush_cursor = cursor;
    read_library_name(reader, record.paper_library);
    record.options = reader.u16();
    reader.skip(unused_size);
    record.swap_volume = reader.pstring(volume_field);
    read_library_name(reader, record.brush_library);
    read_library_name(reader, record.outline_library);
    return record;
}

void store_prefs(ResourceMap& file) {
    int flags = 0;
    for (const auto& [bit, field] : stored_flags) flags |= prefs().*field ? bit : 0;

    ByteWriter writer(memory_order);
    writer.u8(prefs_version);
    writer.u8(flags);
    writer.u16(prefs().brush_cursor);
    writer.cstring(prefs().paper_library, library_field);
    writer.u16(prefs().options);
    writer.zeros(unused_size);
    writer.pstring(prefs().swap_volume, volume_field);
    writer.cstring(prefs().brush_library, library_field);
    writer.cstring(prefs().outline_library, library_field);
    file.put({.type = prefs_type, .id = prefs_id, .data = writer.take()});
}

}  // namespace

PrefsRecord& prefs() {
    // Until load_prefs has run, this holds the initial values of the struct, with empty library
    // names.
    static PrefsRecord record;
    return record;
}

ResourceFileRef& prefs_file() {
    static ResourceFileRef file;
    return file;
}

bool update_prefs_file(const std::function<void(ResourceMap&)>& change) {
    return succeeded(update_file(*prefs_file(), change));
}

void load_prefs() {
    const Resource* stored = prefs_file()->map().find(prefs_type, prefs_id);
    const std::optional<PrefsRecord> record = stored ? decode_prefs(stored->data) : std::nullopt;
    prefs() = record.value_or(default_prefs());
    // Saving the defaults now gives the next run a valid record to read.
    if (!record) save_prefs();
}

bool save_prefs() { return update_prefs_file(store_prefs); }

NewDocumentSettings& new_document_settings() {
    static NewDocumentSettings settings;
    return settings;
}

CursorId brush_cursor_id(int brush_cursor) {
    using namespace Cursor;
    static constexpr CursorId brush_cursors[brush_cursor_count] = {
        ring_1, cross_1, dot_1,  wedge_1, no_brush,  // and then a row of four shapes for each further size
        ring_2, cross_2, dot_2,  wedge_2, ring_3,   cross_3, dot_3,  wedge_3, ring_4, cross_4,
        dot_4,  wedge_4, ring_5, cross_5, dot_5,    wedge_5, ring_6, cross_6, dot_6,  wedge_6,
        ring_7, cross_7, dot_7,  wedge_7, ring_8,   cross_8, dot_8,  wedge_8,
    };
    // Numbers start at 1 and must not exceed brush_cursor_count. 5 gives no_brush, which stands
    // between the first two sizes, so 6 gives ring_2 and 10 gives ring_3.
    return brush_cursors[brush_cursor - 1];
}

void set_brush_cursor() { SetCursor(brush_cursor_id(prefs().brush_cursor)); }

}  // namespace velloro

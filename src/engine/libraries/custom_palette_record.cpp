/*
 * Converts a custom palette entry to and from a record of fixed size. Names of library files that
 * have an alias are stored as that alias, so writing and reading go through the same table in
 * opposite directions.
 */
#include "engine/libraries/custom_palette_record.h"

#include "base/interface_resources.h"
#include "base/text.h"
#include "resources/common.h"
#include "resources/playback/libraries.h"

namespace velloro {
namespace {

constexpr size_t record_size = 824;
constexpr size_t name_field = 256;
constexpr int made_flag = 1;
constexpr int zoomed_flag = 2;
constexpr int inverted_flag = 0x8000;
constexpr int paper_alias_count = 10;

struct Alias {
    std::string stored;
    std::string file;
};

std::vector<Alias> aliases_of(MaterialKind kind) {
    if (kind == MaterialKind::brush)
        return {{GetIndString(FileName::brush_alias), GetIndString(FileName::brush_library)}};
    if (kind == MaterialKind::look) return {{GetIndString(FileName::looks_alias), GetIndString(FileName::preferences)}};

    std::vector<Alias> aliases;
    // The strings come in pairs: i = 0 reads item and item + 1, i = 1 reads item + 2 and item + 3.
    for (int i = 0; i < paper_alias_count; ++i) {
        const auto [list, item] = FileName::first_paper_alias;
        const Alias alias{GetIndString({list, item + 2 * i}), GetIndString({list, item + 2 * i + 1})};
        // An empty alias would match any record whose library name is empty.
        if (!alias.stored.empty()) aliases.push_back(alias);
    }
    return aliases;
}

}  // namespace

std::optional<CustomPaletteRecord> read_custom_palette_record(ByteSpan data) {
    ByteReader in(data, memory_order);
    const int flags = in.u16();
    const MaterialKind kind{in.i16()};
    const Rect bounds = in.rect();
    // Braces make the three names read in the order library, item, variant, as they are written.
    Material material{kind, in.cstring(name_field), in.cstring(name_field), in.cstring(name_field)};
    const Fixed scale = in.i32();
    // The kind comes straight from the data, so it is checked before use. Data longer than
    // record_size is accepted.
    if (!in.ok() || data.size() < record_size || kind < MaterialKind::brush || kind > MaterialKind::look) return {};

    // A look without a library belongs to the preferences file.
    if (kind == MaterialKind::look && material.library.empty()) material.library = GetIndString(FileName::preferences);
    material.library = library_file_name(kind, material.library);
    return CustomPaletteRecord{material, bounds, (flags & zoomed_flag) != 0, (flags & inverted_flag) != 0, scale};
}

Bytes make_custom_palette_record(const CustomPaletteRecord& record) {
    const Material& material = record.material;
    ByteWriter out(memory_order);
    // made_flag is set in each record, but reading does not ask for it.
    out.u16(made_flag | (record.zoomed ? zoomed_flag : 0) | (record.paper_inverted ? inverted_flag : 0));
    out.u16(static_cast<int>(material.kind));
    out.rect(record.bounds);
    out.cstring(stored_library_name(material.kind, material.library), name_field);
    out.cstring(material.item, name_field);
    out.cstring(material.variant, name_field);
    out.u32(record.paper_scale);
    out.pad_to(record_size);
    return out.take();
}

std::string stored_library_name(MaterialKind kind, const std::string& file_name) {
    for (const Alias& alias : aliases_of(kind)) {
        // File names match in any case, while library_file_name wants the alias exactly.
        if (equal_ignoring_case(alias.file, file_name)) return alias.stored;
    }
    return file_name;
}

std::string library_file_name(MaterialKind kind, const std::string& stored_name) {
    for (const Alias& alias : aliases_of(kind)) {
        if (alias.stored == stored_name) return alias.file;
    }
    // A name that is no alias loses its folders, if it has them.
    return Path(stored_name).filename();
}

}  // namespace velloro

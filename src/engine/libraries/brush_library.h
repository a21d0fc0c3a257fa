// The open library of brushes. A brush is a named icon; its variants are the records that bear its name.
#pragma once

#include "base/resource_file.h"
#include "base/result.h"
#include "engine/brush/variant.h"

namespace velloro {

struct ImageDoc;

inline constexpr OSType brush_icon_type = os_type("PICT");
inline constexpr OSType variant_type = os_type("QVVG");
inline constexpr OSType dab_set_type = os_type("PBDF");  // under the id of its variant

// Lower ids are those of what comes with the program.
inline constexpr int first_user_brush_id = 32;
inline constexpr int first_user_variant_id = 1024;

inline constexpr int most_variants = 32;  // of one brush

struct VariantItem {
    int id;
    std::string name;
};

struct BrushLibrary {
    ResourceFileRef brush_library_ref;
    std::string current_brush_name;
    std::vector<VariantItem> variants;  // of the current brush, by ascending id
    int current_variant_index = 0;      // counted from 1; 0 when there are none

    std::string brush_library_name() const { return brush_library_ref->path().filename().string(); }
    int variant_count() const { return static_cast<int>(variants.size()); }
    const VariantItem* current_variant() const {
        return current_variant_index > 0 ? &variants[current_variant_index - 1] : nullptr;
    }
    std::string current_variant_name() const { return current_variant() ? current_variant()->name : ""; }

    // 0 when the current brush has none of that name.
    int find_variant(std::string_view name) const;
};

const BrushLibrary& brush_library();

// After a failure the previous library stays open. After a success no brush is current.
Result<> open_brush_library(const Path& file);

// The rest needs an open library.

// Their icons, by ascending id.
std::vector<const Resource*> list_brushes();

// Lists the brush's variants, of which the one it was last used with becomes current. Loads nothing.
void set_current_brush(const std::string& name);

// Makes that variant current and loads it: from its packed dab set if it has a sound one, else from its record, after
// which the set is stored for the next time. Nothing happens for an index that the brush does not have.
Result<> choose_variant(int index);

// The same, and the library remembers it as the brush's variant.
Result<> select_variant(int index);

// Whether that variant has a packed dab set, so that choosing it need not build one.
bool has_packed_dab_set(int index);

// From its record, whatever packed set it has.
Result<> load_current_variant();

// Stores the current parameters and dabs with the current variant, where they win over its record. The dab set must
// not be stale.
Result<> save_variant_dab_set();

// Stores the current parameters as a variant of the current brush, in the place of one of that name, and makes it the
// current variant.
Result<> save_variant(const std::string& name);

// The brush's first variant becomes current, and is left to be loaded.
Result<> delete_variant();

// A PICT of the selection, or of the whole picture.
Bytes render_brush_icon(ImageDoc& doc);

// Adds a brush, or gives the one of that name a new icon.
Result<> save_new_brush(const std::string& name, const Bytes& icon);

// For those who make libraries.
Resource make_variant_resource(int id, const std::string& brush_name, const BrushVariant& variant);
std::optional<BrushVariant> read_variant_resource(const Resource& resource);

}  // namespace velloro

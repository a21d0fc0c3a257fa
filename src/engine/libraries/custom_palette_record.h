// What the preferences file keeps of a palette that the user has made from one brush, paper or look.
#pragma once

#include "base/resource_file.h"

namespace velloro {

inline constexpr OSType custom_palette_type = os_type("BIWR");
inline constexpr OSType custom_palette_icon_type = os_type("BIWP");  // a PICT, under the record's id

enum class MaterialKind { brush, paper, look };

// One choice of brush, paper or look.
struct Material {
    MaterialKind kind = MaterialKind::brush;
    std::string library;  // a file name
    std::string item;
    std::string variant;  // of a brush

    friend bool operator==(const Material&, const Material&) = default;
};

struct CustomPaletteRecord {
    Material material;
    Rect bounds;  // global
    bool zoomed = false;
    bool paper_inverted = false;
    Fixed paper_scale = 0;
};

// Nothing when the record is short or makes no sense.
std::optional<CustomPaletteRecord> read_custom_palette_record(ByteSpan data);
Bytes make_custom_palette_record(const CustomPaletteRecord& record);

// The libraries that come with the program are stored under other names than those of their files. A stored name
// comes from outside, so any folders in it are dropped.
std::string stored_library_name(MaterialKind kind, const std::string& file_name);
std::string library_file_name(MaterialKind kind, const std::string& stored_name);

}  // namespace velloro

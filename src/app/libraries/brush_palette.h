// The palette in which the brush, its variant, its method and its two strengths are chosen.
#pragma once

#include <string>

#include "app/brush/brush_notices.h"
#include "base/files.h"

namespace velloro {

namespace notice {
// The current brush's icon was dragged out of the palette, to this place in global coordinates.
inline Notice<Rect> brush_torn_off;
}  // namespace notice

// False, after an alert, when the previous library stays. The caller rebuilds the list.
bool use_brush_library(const Path& file);

// Needs an open library, whose first brush it loads. The rest needs the palette.
void create_brush_palette();

// After the library has changed. Its first brush becomes current.
void rebuild_brush_list();

// After a brush was added or given a new icon. It becomes current, and if it has no variants the parameters stay.
void show_saved_brush(const std::string& name);

// After the current brush's variants have changed.
void build_variants_menu();

// Makes that item of the variants menu current for good, and takes up the brush tool.
void select_variant_item(int index);

// Opens, selects and loads as named; the library lies in the program's folder. What is not found is reported, but for
// the variant, and gives way to the first. True when all was found.
bool select_brush_by_name(const std::string& library, const std::string& brush, const std::string& variant);

}  // namespace velloro

// Brushes, papers and looks by the names that scripts and custom palettes have for them.
#pragma once

#include "engine/libraries/custom_palette_record.h"

namespace velloro {

// What is in use now. A look has an empty name unless one is selected.
Material current_material(MaterialKind kind);

// Opens the library of that name in the program's folder, unless it is open. False after an alert.
bool switch_paper_library(const std::string& file_name);

}  // namespace velloro

// The palette of brush looks: short scripts that set up a brush, its colours and its paper.
#pragma once

#include <string>

#include "app/toolkit/notices.h"
#include "base/files.h"

namespace velloro {

namespace notice {
inline Notice<> look_chosen;        // or none is selected any more
inline Notice<Rect> look_torn_off;  // to this place, in global coordinates
}  // namespace notice

void create_looks_palette();

// After the looks file has changed. No look is selected then, and the first one's name is shown.
void rebuild_looks_list();

// False, after an alert, when the previous file stays.
bool use_looks_library(const Path& file);

// Plays the look and, if that succeeds, selects it.
void apply_look(const std::string& name);

// The one last chosen, or else the first of the file; empty when the file has none.
std::string current_look_name();

}  // namespace velloro

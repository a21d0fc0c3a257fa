// The palette from which papers are chosen, scaled and inverted.
#pragma once

#include <string>

#include "app/libraries/paper_commands.h"
#include "base/geometry.h"

namespace velloro {

namespace notice {
// Another paper or paper library is the current one.
inline Notice<> paper_chosen;

// The current paper's thumbnail was dragged out of the palette, to this place in global coordinates.
inline Notice<Rect> paper_torn_off;
}  // namespace notice

// Needs an open library. It follows use_paper_library and save_paper by itself. The rest needs the palette.
void create_paper_palette();

// After the library has changed. Its first paper becomes current; if it has none, the grain stays.
void rebuild_paper_list();

// These leave it to the caller to redraw the stroke preview.

// Loads it at its own size and not inverted. False, with no alert and no change, when the library has no such paper.
bool select_paper_by_name(const std::string& name);

// Limits the scale to the slider's range, and loads the current paper again.
void set_paper_scale(Fixed scale);

void set_paper_inverted(bool on);

// Of the current variant.
void set_random_grain(bool on);

// This one redraws the stroke preview.
void toggle_paper_inverted();

}  // namespace velloro

// The commands of the Brushes menu.
#pragma once

namespace velloro {

// Needs a document, whose selection becomes the icon.
void new_brush_command();

void save_variant_command();

// These need a current variant.
void delete_variant_command();
void save_dab_set_command();
void rebuild_and_save_dab_set();

}  // namespace velloro

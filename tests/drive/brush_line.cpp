/*
 * Chooses a brush, and a variant if one is given after a slash, through the brushes palette and
 * its controls, as a user would.
 */
#include "drive/brush_line.h"

#include "app/toolkit/palette.h"
#include "drive/gestures.h"
#include "resources/materials/brush_palette.h"

namespace velloro::drive {

void brush_line(const Line& line) {
    const std::string names = line.rest(1);
    const size_t slash = names.find('/');
    const DialogPtr palette = window_titled(GetWTitle(find_palette(PaletteKind::brushes)->window()));
    // Without a slash the position is npos, and substr then gives the whole name.
    click(reveal_list_cell(palette, BrushPaletteItem::brushes, names.substr(0, slash)));
    if (slash == names.npos) return;
    then([palette, variant = names.substr(slash + 1)] {
        choose_combo_entry(palette, BrushPaletteItem::variant, variant);
    });
}

}  // namespace velloro::drive

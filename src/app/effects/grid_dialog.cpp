// The grid's options, for the screen's grid and for the one that is painted.
#include "app/document/redraw.h"
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/units.h"
#include "engine/effects/paint_over.h"
#include "resources/effects/grid.h"

namespace velloro {
namespace {

// The options can be opened with no document, and units still need a resolution to be turned into
// pixels.
constexpr double resolution_without_document = 72;

// Names one length and its unit by pointers to members, so that the same code can set up and read
// all three rows. Lengths are stored in pixels whatever the unit; the unit is the number of its
// item in the menu.
struct LengthField {
    int item;
    int unit_item;
    MenuId unit_menu;
    float GridSettings::*length;
    int GridSettings::*unit;
    float maximum;
};

// The hit callbacks keep references to these entries, so the table must outlast the dialog.
constexpr LengthField length_fields[] = {
    {GridItem::spacing_x, GridItem::spacing_x_unit, Menu::grid_spacing_x_unit, &GridSettings::spacing_x,
     &GridSettings::spacing_x_unit, GridSettings::max_spacing},
    {GridItem::spacing_y, GridItem::spacing_y_unit, Menu::grid_spacing_y_unit, &GridSettings::spacing_y,
     &GridSettings::spacing_y_unit, GridSettings::max_spacing},
    {GridItem::thickness, GridItem::thickness_unit, Menu::grid_thickness_unit, &GridSettings::thickness,
     &GridSettings::thickness_unit, GridSettings::max_thickness},
};

double resolution() { return current_doc() ? current_doc()->resolution : resolution_without_document; }

void add_length(EffectDialog& dialog, const LengthField& field, GridSettings& grid) {
    const DialogPtr window = dialog.window();
    // Refers into the caller's settings, not to a local copy, so the callback below can still use
    // it after this function returns.
    int& unit = grid.*field.unit;
    if (unit > CountMItems(field.unit_menu)) unit = Unit::pixels;  // a recorded step may name any
    write_dialog_number(window, field.item, units_from_pixels(grid.*field.length, unit, resolution()), unit);
    ROZ_BuildComboBox(window, field.unit_item, field.unit_menu, unit);
    dialog.on_hit(field.unit_item, [window, &field, &unit] {
        // The new unit is stored first and the old one kept for the conversion. The number in the
        // field is rewritten so that the length stays the same; choosing the same unit again
        // leaves it as typed.
        const int old_unit = std::exchange(unit, ROZ_GetComboBoxSelect(window, field.unit_item));
        if (unit != old_unit) convert_dialog_number(window, field.item, old_unit, unit, resolution());
    });
}

bool read_length(DialogPtr window, const LengthField& field, GridSettings& grid) {
    // The limits are in pixels but the field is in its unit. With a unit of 72 pixels, a maximum
    // of 144 is checked as 2, and a typed 1.5 is stored as 108.
    const double unit = units_to_pixels(1, grid.*field.unit, resolution());
    const std::optional<double> value =
        read_dialog_real(window, field.item, GridSettings::min_length / unit, field.maximum / unit);
    if (value) grid.*field.length = static_cast<float>(*value * unit);
    return value.has_value();
}

bool run_grid_dialog(GridSettings& settings, bool allow_transparent) {
    // The dialog edits a copy, so Cancel leaves the settings untouched. It is declared before the
    // dialog, whose controls refer to it.
    GridSettings grid = settings;
    // Where transparency is not allowed, a stored true is dropped and the check box is disabled
    // below.
    grid.transparent &= allow_transparent;
    EffectDialog dialog(Dialog::grid);
    dialog.add_popup(GridItem::type, Menu::grid_type, grid.type);
    for (const LengthField& field : length_fields) add_length(dialog, field, grid);
    dialog.add_swatch(GridItem::line_colour, grid.line_colour);
    dialog.add_swatch(GridItem::background_colour, grid.background_colour);
    dialog.add_check_box(GridItem::transparent, grid.transparent);
    HiliteControl(dialog.window(), GridItem::transparent, allow_transparent);
    SelIText(dialog.window(), GridItem::spacing_x);

    const auto read = [&](const LengthField& field) { return read_length(dialog.window(), field, grid); };
    // Reading stops at the first field that fails, so the later ones are not read in that attempt.
    if (!dialog.run([&] { return std::ranges::all_of(length_fields, read); })) return false;
    settings = grid;
    return true;
}

bool image_grid_dialog(GridSettings& settings, const EffectTarget&, const Effect&) {
    return run_grid_dialog(settings, false);
}

}  // namespace

void draw_grid_into_image(bool replay) {
    effect_command(replay, effect_settings().image_grid, image_grid_dialog, paint_grid);
}

void grid_options_command() {
    // The dialog runs first, so grid_shown is only looked at after OK. A hidden grid needs no
    // redraw.
    if (!run_grid_dialog(grid_settings(), true) || !grid_settings().grid_shown) return;
    // The options are shared by the documents, so each window is redrawn.
    for (const ImageDoc* doc : document_table()) inval_doc_window(*doc);
}

}  // namespace velloro

// Fill, colour overlay, density and the three colours.
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "engine/brush/colours.h"
#include "engine/effects/paint_over.h"
#include "resources/effects/colour_overlay.h"
#include "resources/effects/density.h"
#include "resources/effects/threshold_colours.h"

namespace velloro {
namespace {

// The controls write straight into `settings`, which `effect` reads as well, so each change shows
// in the preview. On Cancel the changes are still there, and effect_command puts the old values
// back.
bool overlay_dialog(OverlaySettings& settings, const EffectTarget& target, const Effect& effect) {
    namespace Item = ColourOverlayItem;
    EffectDialog dialog(Dialog::colour_overlay);
    dialog.add_preview(Item::preview, target, effect);
    dialog.add_sliders({bind_real(settings.overlay_amount, {Item::amount, Label::overlay_amount})});
    dialog.add_source_popup(Item::source, Menu::overlay_source, settings.overlay_source, *target.doc);
    // The buttons count from 0, so the two modes must have the values 0 and 1.
    dialog.add_radio_group(Item::dye, 2, static_cast<int>(settings.overlay_mode),
                           [&](int mode) { settings.overlay_mode = static_cast<OverlayMode>(mode); });
    // The overlay colour is no part of the settings but the current paint colour. Serving the
    // palette lets the user change it during the dialog and see the result. Cancel restores only
    // the settings, not this colour.
    dialog.serve_palette(PaletteKind::colours);
    return dialog.run();
}

bool density_dialog(DensitySettings& settings, const EffectTarget& target, const Effect& effect) {
    // Both limits run from 0 to this same value, converted once to the sliders' fixed point.
    constexpr Fixed most = real_to_fixed(DensitySettings::max_limit);
    EffectDialog dialog(Dialog::density);
    dialog.add_preview(DensityItem::preview, target, effect);
    dialog.add_sliders({bind_real(settings.density_limit_1, {DensityItem::limit_1, Label::density_limit_1, 0, most}),
                        bind_real(settings.density_limit_2, {DensityItem::limit_2, Label::density_limit_2, 0, most})});
    dialog.add_source_popup(DensityItem::source, Menu::density_source, settings.density_source, *target.doc);
    return dialog.run();
}

bool threshold_dialog(ThresholdSettings& settings, const EffectTarget& target, const Effect& effect) {
    namespace Item = ThresholdColoursItem;
    // The two thresholds differ only in item and label, and share the range and the 1/256 of
    // fixed_one.
    const auto slider = [](int item, TextId label) {
        return SliderRecord{item, label, 0, real_to_fixed(ThresholdSettings::max_threshold), nullptr, fixed_one / 256};
    };
    EffectDialog dialog(Dialog::threshold_colours);
    dialog.add_preview(Item::preview, target, effect);
    // These three colours belong to the settings, unlike the overlay's, so swatches change them
    // and Cancel brings them back.
    dialog.add_swatch(Item::colour_1, settings.threshold_colour_1);
    dialog.add_swatch(Item::colour_2, settings.threshold_colour_2);
    dialog.add_swatch(Item::colour_3, settings.threshold_colour_3);
    dialog.add_sliders({bind_real(settings.threshold_1, slider(Item::threshold_1, Label::threshold_1)),
                        bind_real(settings.threshold_2, slider(Item::threshold_2, Label::threshold_2))});
    dialog.add_source_popup(Item::source, Menu::threshold_source, settings.threshold_source, *target.doc);
    return dialog.run();
}

}  // namespace

void fill_selection_with_colour() {
    // The colour is read when the effect runs. Without a document run_effect does nothing.
    run_effect([](EffectRun& run) { return fill_target(run, paint_colours().current_colour); });
}

void colour_overlay_command(bool replay) {
    // Has to come before effect_command, whose copy for Cancel, popup and preview should all start
    // from the source as fall_back leaves it. Cancel thus returns to that source, not to an
    // earlier one.
    if (current_doc()) fall_back(effect_settings().overlay.overlay_source, *current_doc());
    effect_command(replay, effect_settings().overlay, overlay_dialog,
                   [](EffectRun& run, const OverlaySettings& settings) {
                       // Reads the colour on each run, so a preview follows a new choice in the
                       // palette.
                       return co_apply_rows(run, settings, paint_colours().current_colour);
                   });
}

void density_command(bool replay) {
    if (current_doc()) fall_back(effect_settings().density.density_source, *current_doc());
    // The engine needs nothing beyond its settings, so it is passed as it is, without a closure to
    // add a colour.
    effect_command(replay, effect_settings().density, density_dialog, dc_apply_rows);
}

void threshold_colours_command(bool replay) {
    if (current_doc()) fall_back(effect_settings().threshold.threshold_source, *current_doc());
    effect_command(replay, effect_settings().threshold, threshold_dialog, gs_apply_rows);
}

}  // namespace velloro

// The two effects that follow a height source: surface lighting and map distortion.
#include <cmath>

#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "engine/brush/stroke_state.h"
#include "resources/effects/map_distortion.h"
#include "resources/effects/surface_lighting.h"

namespace velloro {
namespace {

// The controls write straight into the settings, and the preview runs the given effect on the
// target. The source popup also needs the document.
bool surface_lighting_dialog(SurfaceLightSettings& settings, const EffectTarget& target, const Effect& effect) {
    namespace Item = SurfaceLightingItem;
    EffectDialog dialog(Dialog::surface_lighting);
    dialog.add_preview(Item::preview, target, effect);
    dialog.add_sliders({bind_percent(settings.amount, {Item::amount, Label::surface_amount})});
    dialog.add_source_popup(Item::source, Menu::height_source, settings.height_source, *target.doc);
    dialog.add_check_box(Item::highlight, settings.highlight);
    dialog.add_radio_group(Item::light_top, SurfaceLightSettings::direction_count, settings.direction,
                           [&](int direction) { settings.direction = direction; });
    return dialog.run();
}

// The bar is logarithmic; the text gives the amount itself.
SliderBinding bind_distortion_amount(float& amount) {
    // The slider's value is the base-2 logarithm of the amount, so equal steps multiply the amount
    // by equal factors: 2 stands for 4, and 3 for 8.
    const auto amount_at = [](Fixed value) { return std::exp2(fixed_to_real(value)); };
    const SliderRecord record{
        .item = MapDistortionItem::amount,
        .label = Label::distortion_amount,
        .minimum = to_fixed(MapDistortionSettings::min_log_amount),
        .maximum = to_fixed(MapDistortionSettings::max_log_amount),
        .step = FixRatio(1, 50),
        .format = [=](Fixed value) { return format_fixed_with_decimals(2)(real_to_fixed(amount_at(value))); }};
    // The start is the logarithm of the size alone, as a negative number has none: both 4 and -4
    // start at 2, and moving the bar stores a positive amount. The setter holds a reference, so
    // the amount must outlive the dialog.
    return {record, real_to_fixed(std::log2(std::abs(amount))),
            [=, &amount](Fixed value) { amount = static_cast<float>(amount_at(value)); }};
}

bool map_distortion_dialog(MapDistortionSettings& settings, const EffectTarget& target, const Effect& effect) {
    namespace Item = MapDistortionItem;
    // Counts in whole steps from 1; the last stop is the angle_mode value itself.
    const SliderRecord steps{Item::steps, Label::distortion_steps, fixed_one,
                             to_fixed(MapDistortionSettings::angle_mode)};
    EffectDialog dialog(Dialog::map_distortion);
    dialog.add_preview(Item::preview, target, effect);
    dialog.add_sliders(
        {bind_distortion_amount(settings.map_distortion_amount), bind_whole(settings.map_distortion_steps, steps)});
    dialog.add_source_popup(Item::source, Menu::height_source, settings.map_distortion_source, *target.doc);
    return dialog.run();
}

}  // namespace

// The height source is matched to the current document before effect_command, so that the dialog
// and a replay both start from the result.
void surface_lighting_command(bool replay) {
    SurfaceLightSettings& settings = effect_settings().surface_light_settings;
    if (current_doc()) fall_back(settings.height_source, *current_doc());
    // Lives for one command and goes by reference to each run, so what one run stores is there for
    // the next, while a later command starts from 0 again.
    float mean_cache = 0;
    // The callback uses the settings captured by reference and ignores the ones handed to it.
    effect_command(replay, settings, surface_lighting_dialog,
                   [&](EffectRun& run, const auto&) { return surface_light_apply(run, settings, mean_cache); });
}

void map_distortion_command(bool replay) {
    MapDistortionSettings& settings = effect_settings().map_distortion;
    if (current_doc()) fall_back(settings.map_distortion_source, *current_doc());
    float mean_cache = 0;
    effect_command(replay, settings, map_distortion_dialog, [&](EffectRun& run, const auto&) {
        // The stroke direction is asked for at each run, not stored with the settings, so a replay
        // uses the direction of that moment.
        return distortion_filter(run, settings, stroke_direction_angle(), mean_cache);
    });
}

}  // namespace velloro

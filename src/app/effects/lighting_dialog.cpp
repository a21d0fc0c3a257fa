// Lighting: its dialog, with the sliders of the selected light and the list of presets, and its command.
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "app/effects/lighting_pane.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/name_prompt.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/thumbnail_cell.h"
#include "engine/libraries/lighting_presets.h"
#include "kit/lists.h"
#include "resources/common.h"
#include "resources/effects/lighting.h"

namespace velloro {
namespace {

namespace Item = LightingItem;

// A quarter turn in radians as 16.16 fixed point: 1.570796 * 65536 = 102943.7, rounded to 102944.
constexpr Fixed right_angle = 102944;
constexpr Fixed initial_elevation = fixed_half;

// The preset that the dialog opens with.
struct PresetChoice {
    std::string lighting_preset_name;
    int lighting_preset_column = 0;
};
// It outlives the dialog, so a later opening starts from the preset chosen last. The name is kept
// beside the column because load_chosen_preset still loads by name when the column is past the end
// of the list.
PresetChoice chosen;

float to_float(Fixed value) { return static_cast<float>(fixed_to_real(value)); }

// Edits the caller's Lighting in place. Sliders and swatches write to the selected light or to the
// ambient light, and the pane reads the same object when it renders. Whatever replaces or shortens
// the light list must call select_light afterwards, so that the index and the sliders match it
// again.
class LightingDialog {
public:
    // The order matters: build_preset_list comes last because it loads a preset, which sets the
    // sliders and selects a cell, so both must exist by then.
    LightingDialog(Lighting& lighting, const EffectTarget& target)
        : lighting_(lighting), pane_(dialog_.window(), Item::preview, target, lighting) {
        // Must come before add_sliders, which takes the starting positions of the light sliders
        // from this light.
        spare_light_.aim_from({1, 0}, to_float(initial_elevation));
        add_sliders();
        add_swatches();
        add_preset_list();
        // new_light returns a copy, so the model that track gets does not point into the list that
        // track may add to.
        dialog_.on_change_by(Item::preview, [this] { select_light(pane_.track(dialog_.press_point(), new_light())); });
        dialog_.on_change_by(Item::save, [this] { save_lighting_preset_as(); });
        dialog_.on_key([this](char32_t key) {
            if (Key::deletes(key)) delete_light();
        });
        dialog_.on_change([this] { pane_.refresh_lighting_preview(); });
        build_preset_list();
    }

    bool run() { return dialog_.run(); }

private:
    bool has_lights() const { return !lighting_.light_list.empty(); }

    // With no lights left, their sliders move one that lights nothing.
    Light& selected_light() { return has_lights() ? lighting_.light_list[selected_] : spare_light_; }

    // A new light takes after the selected one but points along {1, 0}. With an empty list it has
    // default values, except for the elevation, which still comes from the slider through the
    // spare light.
    Light new_light() {
        Light light = has_lights() ? selected_light() : Light{};
        light.aim_from({1, 0}, selected_light().elevation());
        return light;
    }

    void add_sliders() {
        const SliderFormat decimals = format_fixed_with_decimals(2);
        // steps_per_unit sets how fine the bar is: brightness runs from 0 to 2 with 128 steps to
        // the unit, so it has 256 steps.
        const auto slider = [](int item, TextId label, Fixed minimum, Fixed maximum, int steps_per_unit,
                               SliderFormat format) {
            return SliderRecord{item, label, minimum, maximum, nullptr, FixRatio(1, steps_per_unit), std::move(format)};
        };
        // The setter looks up selected_light() at each call instead of holding on to one light.
        // One slider can thus serve whichever light is selected, and no reference is left behind
        // when the list changes.
        const auto bind_light = [this](float Light::*field, SliderRecord record) {
            return SliderBinding{std::move(record), real_to_fixed(spare_light_.*field),
                                 [=, this](Fixed value) { selected_light().*field = to_float(value); }};
        };
        // Elevation and ambient do not use bind_light because neither is a plain field of a light:
        // elevation has to be joined with the bearing, and ambient brightness with the ambient
        // colour. The lowest elevation is one degree, right_angle / 90.
        dialog_.add_sliders({
            bind_light(&Light::brightness,
                       slider(Item::brightness, Label::light_brightness, 0, to_fixed(2), 128, decimals)),
            bind_light(&Light::distance,
                       slider(Item::distance, Label::light_distance, FixRatio(1, 10), to_fixed(10), 10, decimals)),
            {slider(Item::elevation, Label::light_elevation, right_angle / 90, right_angle, 100, format_angle_degrees),
             initial_elevation, [this](Fixed value) { selected_light().aim_from(bearing_, to_float(value)); }},
            bind_light(&Light::spread, slider(Item::spread, Label::light_spread, FixRatio(1, 100), fixed_pi, 100,
                                              format_angle_degrees)),
            {slider(Item::ambient, Label::ambient_light, 0, fixed_one, 100, decimals), 0,
             [this](Fixed value) { set_ambient(to_float(value), ambient_colour_); }},
            bind_real(lighting_.lighting_exposure,
                      slider(Item::exposure, Label::exposure, 0, to_fixed(2), 100, decimals)),
        });
    }

    void add_swatches() {
        dialog_.add_swatch(
            Item::light_colour, [this] { return selected_light().colour & colour_bits; },
            [this](Pixel colour) { selected_light().colour = colour; });
        // Adding 0.5 rounds to the nearest byte: a share of 0.5 gives 127.5 + 0.5 = 128.
        const auto ambient_byte = [this](int channel) {
            return clamp_byte(saturate_real(ambient_colour_[channel] * 255 + 0.5));
        };
        const auto share = [](int byte) { return static_cast<float>(byte) / 255; };
        // This swatch shows the ambient colour at full strength, whatever the ambient slider says,
        // and a new colour keeps the slider's brightness.
        dialog_.add_swatch(
            Item::ambient_colour, [=] { return make_pixel(ambient_byte(0), ambient_byte(1), ambient_byte(2)); },
            [=, this](Pixel p) {
                set_ambient(ambient_brightness_, {share(red_of(p)), share(green_of(p)), share(blue_of(p))});
            });
    }

    // Lighting stores only the product: brightness 0.5 with colour {1, 0.5, 0} gives {0.5, 0.25,
    // 0}. The two parts are kept here as well, since at brightness 0 the product is black and the
    // colour could not be recovered from it.
    void set_ambient(float brightness, LightColour colour) {
        ambient_brightness_ = brightness;
        ambient_colour_ = colour;
        std::ranges::transform(colour, lighting_.lighting_ambient.begin(),
                               [=](float share) { return share * brightness; });
    }

    void show_value(int item, float value) { dialog_.slider(item).set_value(real_to_fixed(value)); }

    // The index must be inside the list, or 0 when the list is empty, in which case the sliders
    // show the spare light.
    void select_light(size_t index) {
        selected_ = index;
        // Without lights there is no colour to choose, so the swatch is disabled.
        HiliteControl(dialog_.window(), Item::light_colour, has_lights());
        invalidate_item(dialog_.window(), Item::light_colour);
        const Light& light = selected_light();
        // The elevation slider aims with this bearing; left over from the previous light, it would
        // swing the new one round as soon as the slider moved.
        bearing_ = light.bearing();
        show_value(Item::brightness, light.brightness);
        show_value(Item::distance, light.distance);
        show_value(Item::elevation, light.elevation());
        show_value(Item::spread, light.spread);
    }

    void delete_light() {
        if (!has_lights()) return;
        // Copied before the erase, so that after the last light goes the sliders keep its values
        // instead of jumping.
        spare_light_ = selected_light();
        spare_light_.colour = white_pixel;
        lighting_.light_list.erase(lighting_.light_list.begin() + static_cast<ptrdiff_t>(selected_));
        // The old index may now be past the end, so the selection returns to the first light, or
        // to the spare one.
        select_light(0);
        dialog_.changed();
    }

    // Undoes set_ambient: the largest factor becomes the brightness and the colour is scaled up to
    // match, so {0.5, 0.25, 0} gives 0.5 and {1, 0.5, 0}. The split need not be the one the user
    // made: grey {0.5, 0.5, 0.5} at brightness 1 comes back as white at 0.5, with the same
    // product.
    void show_lighting() {
        ambient_brightness_ = std::ranges::max(lighting_.lighting_ambient);
        std::ranges::transform(lighting_.lighting_ambient, ambient_colour_.begin(), [&](float factor) {
            // Black ambient light has no colour of its own; taking white avoids dividing by zero.
            return ambient_brightness_ == 0 ? 1 : factor / ambient_brightness_;
        });
        show_value(Item::ambient, ambient_brightness_);
        show_value(Item::exposure, lighting_.lighting_exposure);
        invalidate_item(dialog_.window(), Item::ambient_colour);
        select_light(0);
    }

    void add_preset_list() {
        const auto draw_cell = [](const ListCell& cell) {
            draw_thumbnail_cell(cell, lighting_preset_thumbnail(prefs_file()->map(), cell.text), NameSpan::cell);
        };
        presets_ = LNew(dialog_.window(), {item_rect(dialog_.window(), Item::presets), ListLayout::strip,
                                           thumbnail_cell_size, draw_cell});
        set_user_item(dialog_.window(), Item::presets, [this](const Rect&) { LUpdate(presets_); });
        dialog_.on_change_by(Item::presets, [this] {
            LClick(presets_, dialog_.press_point());
            // A click that leaves no cell selected keeps the current choice.
            const int column = LGetSelect(presets_).value_or(chosen.lighting_preset_column);
            // Loads only when the column changes, so another click on the current preset does not
            // throw away the user's edits.
            if (std::exchange(chosen.lighting_preset_column, column) != column) load_chosen_preset();
        });
    }

    void build_preset_list() {
        LSetCells(presets_, lighting_preset_names(prefs_file()->map()));
        load_chosen_preset();
    }

    // When the column is past the end of the list, the name and the selection stay as they are and
    // the preset is looked up under the earlier name.
    void load_chosen_preset() {
        const std::vector<std::string>& names = LGetCells(presets_);
        if (chosen.lighting_preset_column < std::ssize(names)) {
            chosen.lighting_preset_name = names[chosen.lighting_preset_column];
            show_name_in_item(dialog_.window(), Item::preset_name, chosen.lighting_preset_name);
            LSetSelect(presets_, chosen.lighting_preset_column);
            LAutoScroll(presets_);
        }
        // Assigning into the object, rather than pointing elsewhere, keeps the references held by
        // the pane and the exposure slider good. If the preset cannot be loaded, the lighting
        // stays as it was.
        if (auto preset = load_lighting_preset(prefs_file()->map(), chosen.lighting_preset_name))
            lighting_ = std::move(*preset);
        // Runs in either case, because the sliders have to show what lighting_ now holds.
        show_lighting();
    }

    void save_lighting_preset_as() {
        const std::optional<std::string> name = prompt_item_name(GetIndString(Message::untitled));
        if (!name) return;
        if (has_lighting_preset(prefs_file()->map(), *name)) {
            ParamText(*name);
            if (caution_alert_centred(AlertBox::replace_lighting_preset) == cancel_item) return;
        }
        // If the file cannot be updated, the list and the choice stay untouched.
        if (!update_prefs_file([&](ResourceMap& file) { save_lighting_preset(file, *name, lighting_); })) return;
        // The names are read again because the new preset's place in the list is known only after
        // saving.
        const std::vector<std::string> names = lighting_preset_names(prefs_file()->map());
        chosen.lighting_preset_column = static_cast<int>(std::ranges::find(names, *name) - names.begin());
        // Also loads the saved preset back, which selects its first light.
        build_preset_list();
    }

    Lighting& lighting_;
    // Declared before pane_, whose constructor needs this dialog's window; members are built in
    // the order of declaration.
    EffectDialog dialog_{Dialog::lighting};
    LightingPane pane_;
    ListHandle presets_;
    // Meaningful only while the list has lights.
    size_t selected_ = 0;
    Light spare_light_;
    std::array<float, 2> bearing_{1, 0};  // of the selected light; it would be lost with the light overhead
    float ambient_brightness_ = 0;
    LightColour ambient_colour_{};
};

// The effect goes unused because the pane renders the lighting itself.
bool lighting_dialog(Lighting& lighting, const EffectTarget& target, const Effect&) {
    return LightingDialog(lighting, target).run();
}

}  // namespace

void lighting_command(bool replay) {
    effect_command(replay, effect_settings().lighting, lighting_dialog, apply_lighting);
    // Has to wait until effect_command returns, as the dialog works on these very settings. The
    // ambient light and the exposure are kept.
    effect_settings().lighting.light_list.clear();
    clear_user_abort();
}

}  // namespace velloro

// Sharpen, the blurs and high pass.
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "resources/effects/kernel_filters.h"

namespace velloro {
namespace {

// In 16.16 fixed point a degree is pi / 180 * 65536 = 1143.8, cut to 1143. So 180 steps make
// 205740, a little short of pi at about 205887.
constexpr Fixed one_degree = 1143;

// The four dialogs have their preview and their radius in the same items.
bool kernel_filter_dialog(DialogId id, const EffectTarget& target, const Effect& effect, float& radius,
                          std::vector<SliderBinding> sliders = {}) {
    // The list is taken by value, so the radius can be added after the caller's own sliders. It
    // moves in halves between the limits set by the kernel constants.
    sliders.push_back(bind_real(radius, {.item = BlurItem::radius,
                                         .label = Label::kernel_radius,
                                         .minimum = real_to_fixed(min_kernel_radius),
                                         .maximum = real_to_fixed(max_kernel_radius),
                                         .step = fixed_half,
                                         .format = format_fixed_with_decimals(2)}));
    EffectDialog dialog(id);
    dialog.add_preview(BlurItem::preview, target, effect);
    dialog.add_sliders(std::move(sliders));
    return dialog.run();
}

bool sharpen_dialog(SharpenSettings& settings, const EffectTarget& target, const Effect& effect) {
    // The gains give only an item and a label, so their range, step and format are the defaults of
    // SliderRecord.
    return kernel_filter_dialog(Dialog::sharpen, target, effect, settings.sharpen_radius,
                                {bind_real(settings.sharpen_light_gain, {SharpenItem::light_gain, Label::light_gain}),
                                 bind_real(settings.sharpen_dark_gain, {SharpenItem::dark_gain, Label::dark_gain})});
}

bool blur_dialog(BlurSettings& settings, const EffectTarget& target, const Effect& effect) {
    // With no extra sliders given, the radius is the only one.
    return kernel_filter_dialog(Dialog::blur, target, effect, settings.blur_radius);
}

bool directional_blur_dialog(DirectionalBlurSettings& settings, const EffectTarget& target, const Effect& effect) {
    // The setting is in radians and only the format shows degrees; the largest angle is half a
    // turn.
    const SliderRecord angle{.item = DirectionalBlurItem::angle,
                             .label = Label::blur_angle,
                             .maximum = fixed_pi,
                             .step = one_degree,
                             .format = format_angle_degrees};
    // The third value is the minimum, taken from the settings type so that the slider goes no
    // lower than it allows.
    const SliderRecord ratio{DirectionalBlurItem::ratio, Label::blur_ratio, DirectionalBlurSettings::min_ratio};
    return kernel_filter_dialog(
        Dialog::directional_blur, target, effect, settings.directional_radius,
        {bind_real(settings.directional_angle, angle), bind_real(settings.directional_ratio, ratio)});
}

bool high_pass_dialog(HighPassSettings& settings, const EffectTarget& target, const Effect& effect) {
    return kernel_filter_dialog(Dialog::high_pass, target, effect, settings.high_pass_radius);
}

}  // namespace

// Each command hands over its stored settings, its dialog and its apply function. The dialog and
// the apply function must take the same settings type, and the dialog returns whether it was
// accepted.
void sharpen_command(bool replay) { effect_command(replay, effect_settings().sharpen, sharpen_dialog, apply_sharpen); }
void blur_command(bool replay) { effect_command(replay, effect_settings().blur, blur_dialog, apply_blur); }

void directional_blur_command(bool replay) {
    effect_command(replay, effect_settings().directional_blur, directional_blur_dialog, apply_directional_blur);
}

void high_pass_command(bool replay) {
    // High pass has its own stored settings, so its radius is separate from the blur's though both
    // use the same dialog code.
    effect_command(replay, effect_settings().high_pass, high_pass_dialog, apply_high_pass);
}

}  // namespace velloro

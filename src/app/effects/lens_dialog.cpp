// Random lenses.
#include "app/document/edit_commands.h"
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/colours.h"
#include "resources/effects/random_lenses.h"

namespace velloro {
namespace {

namespace Item = RandomLensesItem;

// A count is a whole number from 1 to the most; anything else is out of range.
bool read_lens_count(DialogPtr dialog, int item, int& setting) {
    // Text that is no whole number gives no value and is handled like a number out of range.
    const std::optional<int32_t> value = parse_whole_number(GetIText(dialog, item));
    if (value && *value >= 1 && *value <= LensSettings::max_count) {
        setting = *value;
        return true;
    }
    range_alert(1, LensSettings::max_count);
    // Selects the field's text, so that typing replaces the refused entry.
    SelIText(dialog, item);
    return false;
}

// False, after an alert, when a field is out of range.
bool read_lens_settings(DialogPtr dialog, LensSettings& settings) {
    // One reader for the fields with fractions: the setting's own type is deduced and the number
    // cast to it. A refused field leaves its setting unchanged.
    const auto read = [&]<class Number>(int item, double minimum, double maximum, Number& setting) {
        const std::optional<double> value = read_dialog_real(dialog, item, minimum, maximum);
        if (value) setting = static_cast<Number>(*value);
        return value.has_value();
    };
    // The greatest size must be read first, because it is the upper limit for the smallest. If 40
    // was accepted as the greatest, 41 is refused as the smallest. The && ends the reading at the
    // first refused field.
    return read(Item::max_size, LensSettings::smallest, LensSettings::largest, settings.lens_max_size) &&
           read(Item::min_size, LensSettings::smallest, read_dialog_double(dialog, Item::max_size),
                settings.lens_min_size) &&
           read_lens_count(dialog, Item::count, settings.lens_count) &&
           read_lens_count(dialog, Item::supersampling, settings.lens_supersampling);
}

// The target and the effect are unused, as there is no preview; they are there to fit what
// effect_command() calls.
bool lens_effect_dialog(LensSettings& settings, const EffectTarget&, const Effect&) {
    const OwnedWindow window = new_centred_dialog(Dialog::random_lenses);
    const DialogPtr dialog = window.get();
    SetIText(dialog, Item::count, std::to_string(settings.lens_count));
    write_dialog_real1(dialog, Item::min_size, settings.lens_min_size);
    write_dialog_real1(dialog, Item::max_size, settings.lens_max_size);
    SetIText(dialog, Item::supersampling, std::to_string(settings.lens_supersampling));
    SelIText(dialog, Item::count);
    // The fields are read by the callback, while the window still exists.
    return run_modal_dialog(dialog, {}, [&] { return read_lens_settings(dialog, settings); });
}

}  // namespace

void random_lens_command(bool replay) {
    effect_command(replay, effect_settings().lenses, lens_effect_dialog,
                   [](EffectRun& run, const LensSettings& settings) {
                       return apply_lens_effect(run, settings, clipboard_image(), paint_colours().current_colour);
                   });
    // Done after every run, so that a stop asked for during this command does not carry over to a
    // later one.
    clear_user_abort();
}

}  // namespace velloro

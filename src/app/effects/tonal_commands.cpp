// Brightness and contrast, posterize, negative and the video limiter.
#include "app/document/redraw.h"
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "app/effects/live_tone_preview.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/number_fields.h"
#include "engine/brush/clone_source.h"
#include "resources/effects/posterize.h"
#include "resources/effects/tone.h"
#include "resources/effects/video_legal.h"

namespace velloro {
namespace {

// False when the user would rather keep it.
bool put_tracing_paper_away() {
    // There is nothing to ask unless a clone source is set and its tracing paper is showing.
    if (!clone_state().clone_source_doc || !clone_state().tracing_paper_shown) return true;
    if (stop_alert_centred(AlertBox::tone_hides_tracing_paper) != ok_item) return false;
    clone_state().tracing_paper_shown = false;
    inval_doc_window(*current_doc());
    return true;
}

bool tone_dialog(ToneSettings& settings, const EffectTarget& target, const Effect&) {
    // Asked before the preview and the dialog are made, so a refusal ends the command with the
    // settings untouched.
    if (!put_tracing_paper_away()) return false;
    const auto slider = [](int item) {
        return SliderRecord{.item = item,
                            .minimum = -ToneSettings::limit,
                            .maximum = ToneSettings::limit,
                            .step = FixRatio(1, 50),
                            .format = nullptr};
    };
    // Declared before the dialog and so destroyed after it, because the dialog's change handler
    // holds a reference to it.
    LiveTonePreview preview(*target.doc);
    EffectDialog dialog(Dialog::tone);
    dialog.add_sliders({bind_fixed(settings.tone_contrast, slider(ToneItem::contrast)),
                        bind_fixed(settings.tone_brightness, slider(ToneItem::brightness))});
    // Reset has two things to bring back: the settings and the places of both sliders.
    dialog.on_change_by(ToneItem::reset, [&] {
        settings = {};
        for (const int item : {ToneItem::contrast, ToneItem::brightness}) dialog.slider(item).set_value(0);
    });
    // Each change builds a new table from the complete settings instead of adding to the one
    // before.
    dialog.on_change([&] { preview.show(make_tone_table(settings), target); });
    return dialog.run();
}

bool posterize_dialog(PosterizeSettings& settings, const EffectTarget& target, const Effect& effect) {
    EffectDialog dialog(Dialog::posterize);
    const auto show_levels = [&] {
        SetIText(dialog.window(), PosterizeItem::levels, std::to_string(settings.posterize_levels));
        SelIText(dialog.window(), PosterizeItem::levels);
    };
    // Takes over the typed levels if they are valid. Otherwise settings keeps the last valid ones,
    // so a half-typed number does no harm to them.
    const auto take_levels = [&] {
        const PosterizeSettings typed{saturate_real(read_dialog_double(dialog.window(), PosterizeItem::levels))};
        if (typed.valid()) settings = typed;
        return typed.valid();
    };
    show_levels();
    dialog.add_preview(PosterizeItem::preview, target, effect);
    dialog.on_change_by(PosterizeItem::levels, take_levels);
    // An OK with invalid levels is refused. The field goes back to the last valid number and is
    // selected, ready to be typed over.
    return dialog.run([&] {
        const bool taken = take_levels();
        if (!taken) show_levels();
        return taken;
    });
}

bool video_legal_dialog(VideoLegalSettings& settings, const EffectTarget& target, const Effect& effect) {
    EffectDialog dialog(Dialog::video_legal);
    dialog.add_preview(VideoLegalItem::preview, target, effect);
    dialog.add_popup(VideoLegalItem::standard, Menu::video_standard, settings.video_legal_standard);
    return dialog.run();
}

}  // namespace

void run_tone_dialog(bool replay, Fixed brightness, Fixed contrast) {
    // The arguments arrive with brightness first, but ToneSettings is filled with contrast first.
    // The settings are a local variable, so the dialog starts from the arguments, whereas
    // posterize_command starts from effect_settings().
    ToneSettings settings{contrast, brightness};
    effect_command(replay, settings, tone_dialog, tone_apply_to_image);
}

void posterize_command(bool replay) {
    effect_command(replay, effect_settings().posterize, posterize_dialog, posterize_rect);
}

// There are no settings to ask for or replay, so this goes to run_effect and not to
// effect_command.
void negative_command() { run_effect(negate_rect); }

void video_legal_command(bool replay) {
    effect_command(replay, effect_settings().video_legal, video_legal_dialog, vl_apply_rows);
}

}  // namespace velloro

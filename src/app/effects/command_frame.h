// What every effect command does around its dialog and its engine.
#pragma once

#include "app/document/documents.h"
#include "engine/effects/effect.h"

namespace velloro {

// Runs the effect with its progress display, reports a failure, and has the window and the menus follow.
void run_effect(const EffectTarget& target, const Effect& effect);

// The same on whatever is selected in the current document.
void run_effect(const Effect& effect);

// Only a recorded step can have spoilt them. They go back to their initial values, for the next dialog.
template <class Settings>
bool reset_if_invalid(Settings& settings) {
    if (settings.valid()) return false;
    settings = {};
    return true;
}

// The dialog changes the settings as the user works, so that the effect previews them. True for OK.
template <class Settings>
using SettingsDialog = bool (*)(Settings& settings, const EffectTarget& target, const Effect& effect);

// The engine is called as engine(run, settings).
template <class Settings, class Engine>
void effect_command(bool replay, Settings& settings, SettingsDialog<Settings> dialog, Engine engine) {
    if ((reset_if_invalid(settings) && replay) || !current_doc()) return;
    const EffectTarget target = find_effect_target(*current_doc());
    const Effect effect = [&](EffectRun& run) { return engine(run, settings); };
    const Settings at_entry = settings;
    if (replay || dialog(settings, target, effect)) {
        run_effect(target, effect);
    } else {
        settings = at_entry;
    }
}

}  // namespace velloro

// Each stores the recorded settings, and runs the effect without its dialog.
#include "app/effects/effect_commands.h"
#include "app/playback/playback.h"
#include "app/toolkit/units.h"

namespace velloro {
namespace {

// Settings that are out of range never reach the effect, nor its dialog afterwards.
template <class Settings>
void replay(Settings& settings, const std::type_identity_t<Settings>& recorded, void (*command)(bool replay)) {
    // A refused record is dropped without an alert: the earlier settings stay, and playback goes
    // on with the next record.
    if (!recorded.valid()) return;
    // Stored first, because the command is given only the replay flag and not the settings.
    settings = recorded;
    command(true);
}

float single(ScriptRecord& record) { return static_cast<float>(record.real()); }

}  // namespace

void play_directional_blur(Playback&, ScriptRecord& r) {
    // Each read takes the next value of the record. Braces evaluate their contents from left to
    // right, which keeps the values in step with the fields; arguments in parentheses would have
    // no fixed order.
    replay(effect_settings().directional_blur, {single(r), single(r), single(r)}, directional_blur_command);
}

void play_sharpen(Playback&, ScriptRecord& r) {
    replay(effect_settings().sharpen, {single(r), single(r), single(r)}, sharpen_command);
}

void play_blur(Playback&, ScriptRecord& r) { replay(effect_settings().blur, {single(r)}, blur_command); }
void play_high_pass(Playback&, ScriptRecord& r) { replay(effect_settings().high_pass, {single(r)}, high_pass_command); }
void play_posterize(Playback&, ScriptRecord& r) { replay(effect_settings().posterize, {r.whole()}, posterize_command); }

void play_threshold_colours(Playback&, ScriptRecord& r) {
    // Turning a whole number into an enum does not check that it names a member, so valid() is the
    // only check before the settings are stored.
    replay(effect_settings().threshold,
           {r.colour(), r.colour(), r.colour(), r.real(), r.real(), ThresholdSource{r.whole()}},
           threshold_colours_command);
}

void play_surface_lighting(Playback&, ScriptRecord& r) {
    replay(effect_settings().surface_light_settings, {r.whole(), r.whole(), HeightSource{r.whole()}, r.flag()},
           surface_lighting_command);
}

void play_density(Playback&, ScriptRecord& r) {
    replay(effect_settings().density, {r.real(), r.real(), AmountSource{r.whole()}}, density_command);
}

void play_colour_overlay(Playback&, ScriptRecord& r) {
    replay(effect_settings().overlay, {r.real(), AmountSource{r.whole()}, OverlayMode{r.whole()}},
           colour_overlay_command);
}

void play_video_legal(Playback&, ScriptRecord& r) {
    replay(effect_settings().video_legal, {VideoStandard{r.whole()}}, video_legal_command);
}

void play_random_lenses(Playback&, ScriptRecord& r) {
    replay(effect_settings().lenses, {r.whole(), single(r), single(r), r.whole()}, random_lens_command);
}

void play_wave_distortion(Playback&, ScriptRecord& r) {
    replay(effect_settings().wave_parameters,
           {r.fixed(), r.fixed(), r.flag(), r.fixed(), r.fixed(), r.fixed(), r.fixed(), WaveQuality{r.whole()}},
           wave_distortion_command);
}

void play_map_distortion(Playback&, ScriptRecord& r) {
    MapDistortionSettings recorded{single(r), r.whole()};
    // The call must stay, since it moves the record past this value; without it the next read
    // would not start at the source.
    r.real();  // not used
    recorded.map_distortion_source = HeightSource{r.whole()};
    replay(effect_settings().map_distortion, recorded, map_distortion_command);
}

void play_lighting(Playback&, ScriptRecord& r) {
    Lighting recorded;
    recorded.lighting_exposure = single(r);
    // The first of the three values goes to index 2: from 0.1, 0.2, 0.3, index 0 gets 0.3.
    for (const int channel : {2, 1, 0}) recorded.lighting_ambient[channel] = single(r);
    // No count of lights is read; they are taken until the record ends, eight reals and a colour
    // for each. They go into a new Lighting, not onto the lights in use.
    while (r.has_more()) {
        recorded.light_list.push_back(
            {single(r), single(r), single(r), single(r), single(r), single(r), single(r), single(r), r.colour()});
    }
    replay(effect_settings().lighting, recorded, lighting_command);
}

void play_grid(Playback&, ScriptRecord& r) {
    GridSettings grid{single(r), single(r),  single(r),  single(r),
                      single(r), r.colour(), r.colour(), GridType{r.whole()}};
    // A unit out of range is moved to the nearer end instead of making the record fail.
    for (int* unit : {&grid.spacing_x_unit, &grid.spacing_y_unit, &grid.thickness_unit}) {
        *unit = std::clamp(r.whole(), Unit::pixels, Unit::picas);
    }
    grid.transparent = r.flag();
    replay(effect_settings().image_grid, grid, draw_grid_into_image);
}

void play_levels(Playback&, ScriptRecord& r) {
    const bool whole_image = r.flag();
    LevelsSettings recorded{r.whole(), r.whole(), r.whole(), effect_settings().levels.levels_track_length};
    // Without this last value the track length in use is kept.
    if (r.has_more()) recorded.levels_track_length = r.whole();
    if (!recorded.valid()) return;
    effect_settings().levels = recorded;
    apply_levels(whole_image);
}

void play_tone(Playback&, ScriptRecord& r) {
    // Read into a local first: two reads among the arguments of one call could happen in either
    // order and swap the values.
    const Fixed brightness = r.fixed();
    run_tone_dialog(true, brightness, r.fixed());
}

void play_fade(Playback&, ScriptRecord& r) {
    const int percent = r.whole();
    if (percent < 0 || percent > 100) return;
    effect_settings().fade_percent = percent;
    // 45 becomes 0.45. Dividing by 100 instead of 100.0 would be whole-number division and give 0
    // for anything below 100.
    apply_fade(percent / 100.0);
}

}  // namespace velloro

// The commands of the effects, for the menus and for recorded scripts. They act on the current document, if any.
//
// A script stores a step's values in effect_settings() and calls the command with `replay` set, which leaves out the
// dialog. A step whose values are out of range changes nothing.
#pragma once

#include "engine/effects/colour_effects.h"
#include "engine/effects/grid.h"
#include "engine/effects/kernel_filters.h"
#include "engine/effects/lighting.h"
#include "engine/effects/map_distortion.h"
#include "engine/effects/random_lenses.h"
#include "engine/effects/surface_lighting.h"
#include "engine/effects/tonal.h"
#include "engine/effects/video_legal.h"
#include "engine/effects/wave_distortion.h"

namespace velloro {

// What each effect was last run with.
struct EffectSettings {
    LevelsSettings levels;
    PosterizeSettings posterize;
    VideoLegalSettings video_legal;
    OverlaySettings overlay;
    DensitySettings density;
    ThresholdSettings threshold;
    Lighting lighting;  // its lights last only until the end of the command
    SurfaceLightSettings surface_light_settings;
    SharpenSettings sharpen;
    BlurSettings blur;
    DirectionalBlurSettings directional_blur;
    HighPassSettings high_pass;
    MapDistortionSettings map_distortion;
    WaveParameters wave_parameters;
    LensSettings lenses;
    GridSettings image_grid;
    int fade_percent = 50;
    float rotate_angle = 0;  // degrees, anticlockwise; the Rotate dialog starts from 0 each time
};

inline EffectSettings& effect_settings() {
    static EffectSettings settings;
    return settings;
}

// The two values serve a replay; the dialog always starts from 0.
void run_tone_dialog(bool replay, Fixed brightness = 0, Fixed contrast = 0);

void run_levels_dialog();
void apply_levels(bool whole_image);  // with that set, a marquee does not limit it

void posterize_command(bool replay);
void negative_command();
void video_legal_command(bool replay);

void fill_selection_with_colour();
void flip_horizontal_command();
void flip_vertical_command();

void colour_overlay_command(bool replay);
void density_command(bool replay);
void threshold_colours_command(bool replay);
void lighting_command(bool replay);
void surface_lighting_command(bool replay);

void sharpen_command(bool replay);
void blur_command(bool replay);
void directional_blur_command(bool replay);
void high_pass_command(bool replay);

void map_distortion_command(bool replay);
void wave_distortion_command(bool replay);
void random_lens_command(bool replay);

void draw_grid_into_image(bool replay);
void grid_options_command();  // of the screen's grid; it needs no document

// These act on whichever document has the undo.
void fade_command();
void apply_fade(double fraction);

void run_resize_dialog();

}  // namespace velloro

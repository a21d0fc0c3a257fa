// Records that set up the brush, and paint with it.
#include "app/brush/auto_paint_commands.h"
#include "app/brush/brush_capture.h"
#include "app/brush/window_stroke_view.h"
#include "app/document/documents.h"
#include "app/libraries/brush_palette.h"
#include "app/libraries/colour_palette.h"
#include "app/libraries/paper_palette.h"
#include "app/playback/materials.h"
#include "app/playback/playback.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/dab_geometry.h"
#include "engine/brush/dab_set.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/stroke.h"
#include "engine/brush/wet_layer.h"
#include "engine/libraries/paper_library.h"
#include "resources/playback/sessions.h"

namespace velloro {
namespace {

// The answer to an alert that ends the whole playback; any other answer gives up just the stroke.
constexpr int stop_button = 2;

VariantStrokeBlock& variant() { return current_variant_stroke_block(); }
VariantDabBlock& dabs() { return current_variant_dab_block(); }

// Both blocks are limited whichever of them the record changed, because set_slider stores many
// values just as they were recorded. The display comes last so that it shows the limited values.
void settings_changed() {
    limit_to_controls(variant());
    limit_to_controls(dabs());
    show_brush_settings();
}

// A session's slider is in the units of the picture that it was recorded on.
Fixed scaled_log_size(const PlaybackMapping& mapping, Fixed log_size) {
    // The slider holds a natural logarithm, so the size is taken out of it, scaled and put back:
    // ln 10 at a scale of 2 becomes ln 20. Without an active mapping the value passes through
    // untouched.
    return mapping.active() ? fixed_ln(FixMul(fixed_exp(log_size), mapping.scale())) : log_size;
}

void set_angle(Fixed& field, Fixed value) {
    field = value;
    // Limited here as well as in settings_changed, because dab_angle_changed runs before that and
    // should find a value within range.
    limit_to_controls(dabs());
    dab_angle_changed();
}

void set_variability(Fixed ColourVariability::*amount, Fixed value) {
    // The amounts are read and written as a set, so a copy is changed in one place and the others
    // go back as they were.
    ColourVariability amounts = variant().variability();
    amounts.*amount = BrushRange::variability.limit(value);
    variant().set_variability(amounts);
    redraw_primary_swatch();
}

void set_slider(ScriptSlider slider, Fixed value, const PlaybackMapping& mapping) {
    using enum ScriptSlider;
    VariantStrokeBlock& stroke = variant();
    // Worked out for every slider, but used just by those that hold a fraction of one.
    const Fixed unit = BrushRange::unit.limit(value);
    switch (slider) {
    case strength_a: stroke.strength_a = value; break;
    case strength_b: stroke.strength_b = value; break;
    case paper_scale: set_paper_scale(FixMul(value, mapping.scale())); break;
    case scatter: stroke.scatter = value; break;
    case spacing: stroke.spacing = value; break;
    case min_spacing: stroke.min_spacing = value; break;
    case bristle_count: stroke.bristle_count = fixed_round(value); break;
    // A slider at a quarter gives a carry-over of three quarters. At zero the result would be a
    // full one, which the cap keeps just below.
    case carry_over: stroke.carry_over = std::min(fixed_one - unit, 0xFFFF); break;  // its slider runs the other way
    case pick_up: stroke.pick_up = std::min(unit, 0xFFFF); break;
    case clone_jitter: stroke.clone_jitter = fixed_round(value); break;
    case clone_jitter_interval: stroke.clone_jitter_interval = fixed_round(value); break;
    case wet_setting:
        // The stroke block and the wet curve receive the same value, and the wet area is then
        // redrawn to match.
        stroke.wet_setting = wet_curve_setting() = unit;
        inval_wet_rect();
        break;
    case log_size: set_dab_log_size(scaled_log_size(mapping, value)); break;
    case log_spread: set_dab_log_spread(value); break;
    case size_step_ratio: dabs().size_step_ratio = value; break;
    case start_angle: set_dab_start_angle(value); break;
    case angle_range: set_angle(dabs().angle_range, value); break;
    case angle_step: set_angle(dabs().angle_step, value); break;
    case squeeze: dabs().squeeze = value; break;
    case lightness_variability: set_variability(&ColourVariability::lightness, value); break;
    case hue_variability: set_variability(&ColourVariability::hue, value); break;
    case saturation_variability: set_variability(&ColourVariability::saturation, value); break;
    case bristle_contact_angle: stroke.bristle_contact_angle = value; break;
    case bristle_spread: stroke.bristle_spread = value; break;
    case bristle_rotation: stroke.bristle_rotation = value; break;
    case diffusion_radius: stroke.diffusion_radius = fixed_round(value); break;
    }
}

void pause_for(int seconds) {
    constexpr Tick slice = 3;
    // The wait is cut into short slices so that the user can break it off between them. A pause of
    // zero seconds ends at once.
    for (const Tick end = TickCount() + seconds * ticks_per_second; TickCount() < end && !check_user_abort();) {
        Delay(slice);
    }
}

void set_setting(ScriptSetting setting, int value) {
    using enum ScriptSetting;
    VariantStrokeBlock& stroke = variant();
    const ExpressionInput input{value};
    switch (setting) {
    case method:
        // A method number out of range leaves the method as it was; the routines are selected
        // again either way.
        if (value >= 1 && value <= method_count) stroke.method = value;
        select_paint_method_routines();
        break;
    case paper_inverted: set_paper_inverted(value != 0); break;
    case record_then_scatter: stroke.record_then_scatter = value != 0; break;
    case clone_colour: stroke.clone_colour = value != 0; break;
    case size_input: stroke.size_input = input; break;
    case scatter_input: stroke.scatter_input = input; break;
    case strength_a_input: stroke.strength_a_input = input; break;
    case strength_b_input: stroke.strength_b_input = input; break;
    case colour_input: stroke.colour_input = input; break;
    case angle_input: stroke.angle_input = input; break;
    case carry_over_input: stroke.carry_over_input = input; break;
    case pick_up_input: stroke.pick_up_input = input; break;
    case dab_type: select_dab_type(DabType{value}); break;
    case build_dabs: succeeded(build_dab_set()); break;
    case bristles: stroke.set_option(StrokeOption::bristles, value != 0); break;
    case bristle_width_follows_pressure: stroke.bristle_width_follows_pressure = value != 0; break;
    case contact_shading: stroke.set_option(StrokeOption::contact_shading, value != 0); break;
    case random_grain: stroke.set_option(StrokeOption::random_grain, value != 0); break;
    case random_clone_source: stroke.set_option(StrokeOption::random_clone_source, value != 0); break;
    case pause: pause_for(value); break;
    }
}

// Whether the look's brush can be used as things are; if not, the user has been told.
bool check_look() {
    if (brush_needs_clone_source() && !clone_state().clone_source_doc) {
        stop_alert_centred(AlertBox::look_needs_clone_source);
        return false;
    }
    // With no document open the wet layer cannot be asked about, so the look passes this test.
    if (paint_method_routines().walker == Walker::wet && current_doc() && !current_doc()->wet_present) {
        error_alert(Message::look_needs_wet_layer);
        return false;
    }
    return true;
}

// Kinds 71 to 73 paint strokes of their own: the dabs are built afresh first, as at the start of a stroke.
bool can_paint(const ImageDoc& doc) {
    if (dab_set_is_stale()) succeeded(build_dab_set());
    return find_brush_obstacle(doc) == BrushObstacle::none;
}
// Without a recorded stroke there is nothing to stamp, and the dabs are not built for it either.
bool can_stamp(const ImageDoc& doc) { return !recorded_stroke().points.empty() && can_paint(doc); }

void end_open_stroke(Playback& playback) {
    // Marks that no stroke is open any more, so a later finish_open_stroke returns at once instead
    // of finishing the same stroke twice.
    playback.first_point_pending = true;
    const PortScope port(current_doc_window());
    finish_brush_stroke(window_stroke_target(playback.doc()));
}

// At the start of a stroke, and again when a setting within it leaves the brush unable to paint: Skip gives up the
// rest of the stroke, and what it has painted so far stays.
void check_stroke_obstacle(Playback& playback) {
    // The dabs are rebuilt only before the first point; within a stroke the set stays as it is.
    if (playback.first_point_pending && dab_set_is_stale()) succeeded(build_dab_set());
    const BrushObstacle obstacle = find_stroke_obstacle(playback.doc());
    if (obstacle == BrushObstacle::none) return;
    if (!playback.first_point_pending) end_open_stroke(playback);
    // Obstacles other than the two below skip the stroke without an alert.
    playback.skip_stroke = true;
    if (obstacle == BrushObstacle::no_clone_source) {
        // The answer is added to the flag, so a stop that was asked for earlier is not taken back.
        playback.stopped |= stop_alert_centred(AlertBox::script_needs_clone_source) == stop_button;
    } else if (obstacle == BrushObstacle::no_wet_layer) {
        playback.stopped |= stop_alert_centred(AlertBox::script_needs_wet_layer) == stop_button;
    }
}

}  // namespace

void play_begin_stroke(Playback& playback, ScriptRecord&) {
    // The stroke is not opened here but at its first point, so one without points is neither begun
    // nor finished.
    playback.first_point_pending = true;
    playback.skip_stroke = false;
    check_stroke_obstacle(playback);
}

void play_stroke_points(Playback& playback, ScriptRecord& r) {
    // Settings may come between two batches of points, so the brush is checked again for each
    // batch.
    if (!playback.skip_stroke) check_stroke_obstacle(playback);
    const StrokeTarget target = window_stroke_target(playback.doc());
    while (r.has_more() && !playback.skip_stroke && !check_user_abort()) {
        // The braces matter: they make the reads run from left to right, in the order in which the
        // record holds its numbers. As arguments of an ordinary call the reads could come in
        // another order. The same goes for the point below.
        const auto [x, y] = playback.mapping.rescale_stroke_point({r.fixed(), r.fixed()});
        const auto unit = [&] { return BrushRange::unit.limit(r.fixed()); };
        const StrokePoint point{x, y, static_cast<uint32_t>(r.whole()), unit(), unit(), unit()};
        // The exchange clears the flag while testing it: of three points, the first begins the
        // stroke and the other two extend it.
        std::exchange(playback.first_point_pending, false) ? begin_stroke(target, point)
                                                           : add_stroke_point(target, point);
    }
}

void finish_open_stroke(Playback& playback) {
    // Nothing is open if the stroke was skipped or no point has been played yet.
    if (playback.skip_stroke || playback.first_point_pending) return;
    // A record-then-scatter stroke paints only now, so a setting since its last point may leave it unable to.
    if (stroke_paints_at_its_end() && !playback.stopped) check_stroke_obstacle(playback);
    // Tested again because the check above may have ended the stroke itself and set this flag.
    if (!playback.skip_stroke) end_open_stroke(playback);
}

void play_end_stroke(Playback& playback, ScriptRecord&) {
    finish_open_stroke(playback);
    // Points that turn up before the next begin record are then ignored.
    playback.skip_stroke = true;
}

void play_brush(Playback& playback, ScriptRecord& r) {
    if (!select_brush_by_name(r.texts[0], r.texts[1], r.texts[2])) {
        playback.stopped = true;
    } else if (playback.mapping.active()) {
        // Sizes are logarithms, so adding the logarithm of the scale multiplies the size: a scale
        // of 2 doubles it. The dabs depend on the size and are built again.
        set_dab_log_size(add_saturated(dab_log_size(), fixed_ln(playback.mapping.scale())));
        succeeded(build_dab_set());
        show_brush_settings();
    } else if (playback.chain == look_chain) {
        // Only a look is checked here; a stroke has its own check when it begins.
        playback.stopped |= !check_look();
    }
}

void play_slider(Playback& playback, ScriptRecord& r) {
    // A number that matches no slider changes nothing.
    set_slider(ScriptSlider{r.param}, r.fixed(), playback.mapping);
    settings_changed();
}

void play_setting(Playback&, ScriptRecord& r) {
    set_setting(ScriptSetting{r.param}, r.whole());
    settings_changed();
}

void play_colour(Playback&, ScriptRecord& r) { take_recorded_colour(r.param != 0, r.colour()); }

void play_paper(Playback& playback, ScriptRecord& r) {
    // Without the recorded paper the strokes that follow would come out on another grain, so
    // playback stops.
    if (!switch_paper_library(library_file_name(MaterialKind::paper, r.texts[0]))) {
        playback.stopped = true;
        return;
    }
    if (r.texts[1] != paper_library().current_paper_name) select_paper_by_name(r.texts[1]);
    // The scale starts from one: on a picture twice as large it becomes 2. A paper scale slider
    // played later replaces it with its own value times the same factor.
    if (playback.mapping.active()) set_paper_scale(playback.mapping.scale());
}

void play_stamp(Playback& playback, ScriptRecord& r) {
    const FixedPoint position{r.fixed(), r.fixed()};
    if (can_stamp(playback.doc())) stamp_recorded_stroke(window_stroke_target(playback.doc()), position, r.flag());
}

void play_scatter(Playback& playback, ScriptRecord& r) {
    if (can_stamp(playback.doc())) scatter_command(r.whole());
}

void play_auto_paint(Playback& playback, ScriptRecord& r) {
    if (can_paint(playback.doc())) auto_paint_command(r.whole());
}

}  // namespace velloro

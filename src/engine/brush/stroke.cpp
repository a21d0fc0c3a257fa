/*
 * Turns the points of a stroke into dabs, either as they arrive or all at once from a list. The
 * live path is begin_stroke, add_stroke_point and end_stroke, which share open_stroke; scattered
 * strokes, replays and stamps go through paint_whole_stroke. Both paths meet in place_first_dab
 * and paint_stroke_segment, which drive a dab chain or a ring of bristles and keep their progress
 * in stroke_state(). Painting has to be framed by start_painting, which clears the running totals,
 * and finish_painting, which shows the last dabs and lets wet paint spread.
 */
#include "engine/brush/stroke.h"

#include "base/random.h"
#include "base/scoped.h"
#include "engine/brush/bristles.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/dab_chain.h"
#include "engine/brush/dab_set.h"
#include "engine/brush/expression.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/place_dab.h"
#include "engine/brush/wet_layer.h"
#include "engine/image/selection.h"
#include "engine/image/undo.h"

namespace velloro {
namespace {

bool has_bristle_option() { return current_variant_stroke_block().has_option(StrokeOption::bristles); }

// Between begin_stroke and end_stroke.
struct OpenStroke {
    bool recording = false;
    bool record_only = false;  // it is painted, scattered, at its end
    // A script may change the option within a stroke, which goes on as it began: a ring of bristles is set up then.
    bool bristles = has_bristle_option();
    // Like the bristle flag, read when the struct is built, so that begin_stroke catches the brush
    // of that moment without naming either field.
    Fixed largest_dab = current_variant_dab_block().max_size;
};

// Empty between strokes, and also for a stroke that begin_stroke turned away, whose later points
// are then noted but not painted.
std::optional<OpenStroke> open_stroke;

bool has_bristles() { return open_stroke ? open_stroke->bristles : has_bristle_option(); }

// The ring of bristles spreads with the largest dab: as it is at each point of a stroke painted as it is drawn, and as
// it was at the start of one painted at its end.
Fixed bristle_ring_size() {
    return open_stroke && open_stroke->record_only ? open_stroke->largest_dab : current_variant_dab_block().max_size;
}

DabSample sample_at(const StrokePoint& point) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    return {point, first_dab_speed, block.strength_a, block.strength_b};
}

void start_painting(bool live_redraw) {
    StrokeState& state = stroke_state();
    state.live_redraw = live_redraw;
    state.pending_rect = state.stroke_bounds = {};
    state.dabs_since_redraw = 0;
    state.last_redraw_tick = TickCount();
}

void place_first_dab(const StrokeTarget& target, const StrokePoint& point, Pixel colour) {
    StrokeState& state = stroke_state();
    state.has_direction = false;
    state.speed_slew = 0;
    if (has_bristles()) {
        begin_bristle_stroke(target.doc, point, bristle_ring_size());
        // paint_stroke_segment measures the next move from this point, so the bristle branch has
        // to set it as well.
        state.chain.previous.point = point;
    } else {
        begin_dab_chain(target, state.chain, sample_at(point), colour);
    }
    state.current_matrix = current_variant_dab_block().forward_matrix;
}

void paint_stroke_segment(const StrokeTarget& target, const StrokePoint& point) {
    StrokeState& state = stroke_state();
    const FixedPoint move = offset_between(state.chain.previous.point.position(), point.position());
    // A pen at rest gives no direction. The point is dropped with its pressure and ticks, and the
    // next move is still measured from the older point.
    if (move == FixedPoint{}) return;
    if (has_bristles() || paint_method_routines().walker == Walker::displacing) {
        // The x part goes first: a move straight down the picture, (0, 3), gives about 1.57, a
        // quarter turn.
        state.stroke_angle = FixATan2(move.x, move.y);
        state.has_direction = true;
    }
    if (has_bristles()) {
        state.chain.previous.point = point;
        step_bristle_stroke(target, point, state.stroke_angle, bristle_ring_size());
    } else {
        extend_dab_chain(target, state.chain, sample_at(point));
    }
}

void finish_painting(const StrokeTarget& target) {
    redraw_pending_dabs(target);
    const VariantStrokeBlock& block = current_variant_stroke_block();
    if (!block.wet) return;
    const Rect painted = stroke_state().stroke_bounds;
    if (block.diffusion_radius > 0 && !painted.empty()) {
        // Diffusion can carry paint past the dabs, so the rectangle it returns is the one marked
        // wet and redrawn, not the painted one.
        const Rect spread = diffuse_wet_layer(target.doc, painted, block.diffusion_radius);
        mark_wet_pixels(target.doc, spread);
        target.view.redraw(spread);
    }
    clamp_wet_rect(target.doc);
}

// Needs at least one point; with just one, no segment follows the first dab.
void play_recorded_stroke(const StrokeTarget& target, std::span<const StrokePoint> points, Pixel colour) {
    const ScopedValue replay(stroke_state().replay, true);
    place_first_dab(target, points.front(), colour);
    for (const StrokePoint& point : points.subspan(1)) paint_stroke_segment(target, point);
}

// With clone colour, all copies take theirs from one place.
void play_scattered_strokes(const StrokeTarget& target, std::span<const StrokePoint> points, FixedPoint colour_place) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const BaseColour base = base_colour(target.doc, colour_place, stroke_state().dab_size);
    // The bristle count serves as the number of copies, and each copy replays the whole stroke
    // with one offset and one colour of its own.
    for (int i = 0; i < BrushRange::bristle_count.limit(block.bristle_count); ++i) {
        const Fixed angle = FixMul(random16(), full_turn);
        // In dab sizes: noise of 0.25 and a scatter of 2.0 give 0.5, which at half a turn becomes
        // the offset (-0.5, 0).
        const Fixed distance = FixMul(random_noise(), block.scatter);
        const ScatteredCopy copy{{FixMul(distance, fixed_cos(angle)), FixMul(distance, fixed_sin(angle))},
                                 base.varied()};
        const ScopedValue scattered(stroke_state().scattered, copy);
        play_recorded_stroke(target, points, copy.colour);
    }
}

// The caller has found nothing in the way.
void paint_whole_stroke(const StrokeTarget& target, std::span<const StrokePoint> points, FixedPoint colour_place,
                        bool scattered) {
    start_painting(!scattered);
    if (scattered) {
        play_scattered_strokes(target, points, colour_place);
    } else {
        play_recorded_stroke(target, points, paint_colours().current_colour);
    }
    finish_painting(target);
}

// With the brush as it is now.
void play_stroke(const StrokeTarget& target, std::span<const StrokePoint> points, FixedPoint colour_place) {
    if (find_brush_obstacle(target.doc) != BrushObstacle::none) return;
    paint_whole_stroke(target, points, colour_place, current_variant_stroke_block().record_then_scatter);
}

LongRect bounds_of(std::span<const StrokePoint> points) {
    LongRect bounds;
    lrect_set_empty(bounds);
    for (const StrokePoint& p : points) lrect_union({p.y, p.x, p.y, p.x}, bounds);
    return bounds;
}

// So that `from` comes to lie on `to`.
void move_points(std::span<StrokePoint> points, FixedPoint from, FixedPoint to) {
    const FixedPoint move = offset_between(from, to);
    for (StrokePoint& point : points) point = point.moved_to(moved_by(point.position(), move.x, move.y));
}

void centre_recorded_stroke() {
    const LongRect bounds = bounds_of(recorded_stroke().points);
    // Summed in 64 bits, as two Fixed values may not fit in 32: 30000 and 20000 add up to 50000,
    // past the Fixed limit of 32768, though their middle is 25000.
    const auto middle = [](int64_t low, int64_t high) { return static_cast<Fixed>((low + high) / 2); };
    move_points(recorded_stroke().points, {middle(bounds.left, bounds.right), middle(bounds.top, bounds.bottom)}, {});
}

void record_point(const StrokeTarget& target, const StrokePoint& point) {
    std::vector<StrokePoint>& points = recorded_stroke().points;
    // Past most_points the rest of the stroke is left out of the recording, though a live one is
    // still painted to its end.
    if (open_stroke->recording && points.size() < RecordedStroke::most_points) points.push_back(point);
    if (open_stroke->record_only) target.view.draw_dot(point.position());
}

// Any but a stale dab set.
BrushObstacle find_paint_obstacle(const ImageDoc& doc) {
    if (brush_needs_clone_source() && !clone_state().clone_source_doc) return BrushObstacle::no_clone_source;
    if (current_variant_stroke_block().wet && !doc.wet_present) return BrushObstacle::no_wet_layer;
    return BrushObstacle::none;
}

}  // namespace

BrushObstacle find_brush_obstacle(const ImageDoc& doc) {
    return dab_set_is_stale() ? BrushObstacle::stale_dabs : find_paint_obstacle(doc);
}

BrushObstacle find_stroke_obstacle(const ImageDoc& doc) {
    if (!open_stroke) return find_brush_obstacle(doc);
    return current_dab_set().entries.empty() ? BrushObstacle::stale_dabs : find_paint_obstacle(doc);
}

bool begin_brush_undo(ImageDoc& doc) {
    return current_variant_stroke_block().wet ? begin_wet_undo(doc) : begin_undo(doc);
}

void begin_stroke(const StrokeTarget& target, const StrokePoint& point) {
    open_stroke.reset();
    // Done before the obstacle check, so that a refused stroke leaves empty bounds and not those
    // of the stroke before.
    start_painting(true);
    target.view.note_point(point, true);
    if (find_brush_obstacle(target.doc) != BrushObstacle::none) return;

    const bool scattered = current_variant_stroke_block().record_then_scatter;
    open_stroke = {.recording = scattered || recorded_stroke().record_next_stroke, .record_only = scattered};
    if (open_stroke->recording) recorded_stroke().points.clear();
    record_point(target, point);
    // Armed ahead of the first dab, and here too for a scattered stroke, which paints only in
    // end_stroke.
    begin_brush_undo(target.doc);
    if (!scattered) place_first_dab(target, point, paint_colours().current_colour);
}

void add_stroke_point(const StrokeTarget& target, const StrokePoint& point) {
    target.view.note_point(point, false);
    // An obstacle skips this point, not the stroke: once it is gone, later points paint again.
    if (!open_stroke || find_stroke_obstacle(target.doc) != BrushObstacle::none) return;
    record_point(target, point);
    if (!open_stroke->record_only) paint_stroke_segment(target, point);
}

void end_stroke(const StrokeTarget& target) {
    if (!open_stroke) return;
    target.view.erase_clone_cursor();
    const std::span<const StrokePoint> recorded = recorded_stroke().points;
    if (!open_stroke->record_only) {
        finish_painting(target);
    } else if (!recorded.empty() && find_stroke_obstacle(target.doc) == BrushObstacle::none) {
        // As it began, with its dabs and its bristles, though a setting within it has changed them since.
        paint_whole_stroke(target, recorded, recorded.front().position(), true);
    }
    // Closed only now, since the painting above reads it for its bristles, and copied because the
    // recording is still to be centred. Centring has to follow the painting: it moves the points
    // around (0, 0), away from where they were drawn.
    const OpenStroke stroke = *std::exchange(open_stroke, std::nullopt);
    if (stroke.recording) {
        centre_recorded_stroke();
        recorded_stroke().record_next_stroke = false;
    }
}

bool stroke_missed_selection(const ImageDoc& doc) {
    constexpr int near = 10;  // pixels
    const Rect& bounds = stroke_state().stroke_bounds;
    if (!doc.mask_paint_on || !doc.mask_paint_side || doc.mask_full_rebuild) return false;
    if (current_variant_stroke_block().record_then_scatter || bounds.empty()) return false;
    // A negative inset grows the mask: a right edge at 100 becomes 110, so a stroke whose bounds
    // start at 110 still counts as near and one at 111 does not.
    const Rect mask = doc.mask_rect.inset(-near, -near);
    return !has_selection(doc) || mask.right < bounds.left || mask.left > bounds.right || mask.bottom < bounds.top ||
           mask.top > bounds.bottom;
}

bool stroke_paints_at_its_end() { return open_stroke && open_stroke->record_only; }

void play_stroke(const StrokeTarget& target, std::span<const StrokePoint> points) {
    if (!points.empty()) play_stroke(target, points, points.front().position());
}

RecordedStroke& recorded_stroke() {
    static RecordedStroke recorded;
    return recorded;
}

Rect get_recorded_stroke_bounds() {
    if (recorded_stroke().points.empty()) return {};
    const LongRect b = bounds_of(recorded_stroke().points);
    return Rect{fixed_round(b.top), fixed_round(b.left), fixed_round(b.bottom), fixed_round(b.right)}.inset(-1, -1);
}

void stamp_recorded_stroke(const StrokeTarget& target, FixedPoint position, bool centred) {
    // Checked before undo is armed, so a stamp that cannot paint leaves the undo state alone.
    if (recorded_stroke().points.empty() || find_brush_obstacle(target.doc) != BrushObstacle::none) return;
    begin_brush_undo(target.doc);
    add_stamp(target, position, centred);
}

void add_stamp(const StrokeTarget& target, FixedPoint position, bool centred) {
    // A copy, so that the recording stays around its centre for the next stamp.
    std::vector<StrokePoint> points = recorded_stroke().points;
    if (points.empty()) return;
    // A recording is centred on (0, 0), so for a centred stamp the move is the position itself.
    // Otherwise, a first point at (-10, 0) stamped at (50, 50) moves all points by (60, 50).
    move_points(points, centred ? FixedPoint{} : points.front().position(), position);
    play_stroke(target, points, position);
}

}  // namespace velloro

// Several steps draw random numbers or move the speed input on, so their order decides the picture.
#include "engine/brush/place_dab.h"

#include "base/random.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/colour_sampling.h"
#include "engine/brush/dab_set.h"
#include "engine/brush/expression.h"
#include "engine/brush/walkers.h"
#include "engine/image/image_doc.h"

namespace velloro {
namespace {

constexpr int dabs_between_redraws = 7;
constexpr Tick ticks_between_redraws = 5;

// The nearest of evenly spaced steps: with 5 steps a value of 0.6 gives index 2, and with a single
// step the result is 0.
int step_index(Fixed value, int steps) { return fixed_round(BrushRange::unit.limit(value) * (steps - 1)); }

const DabEntry& choose_entry(const DabInputs& inputs) {
    const DabSet& set = current_dab_set();
    const VariantStrokeBlock& block = current_variant_stroke_block();
    // If the set has a single size or angle, that input is not asked for, so it neither draws a
    // random number nor moves the speed on.
    const Fixed size = set.size_steps() > 1 ? eval_size_input(block.size_input, inputs) : 0;
    const Fixed angle = set.angle_steps() > 1 ? eval_angle_input(block.angle_input, inputs) : 0;
    return set.entry(step_index(size, set.size_steps()), step_index(angle, set.angle_steps()));
}

// The entry's mask for that position within a pixel.
Dab dab_at(const DabEntry& entry, FixedPoint position) {
    // n has to be a power of two, as the shift and the bit mask divide by it. With 4 phases, an x
    // of 10.3 rounds to 41 quarters, which is pixel 10 and phase 1; 10.9 rounds to 44, pixel 11
    // and phase 0. Left of zero this still holds: -0.25 is pixel -1 and phase 3.
    const int n = entry.phase_count, shift = std::countr_zero(static_cast<unsigned>(n));
    const auto in_phases = [n](Fixed value) { return static_cast<int>((int64_t{value} * n + fixed_half) >> 16); };
    const int x = in_phases(position.x), y = in_phases(position.y);
    const StrokeState& state = stroke_state();
    return {
        .mask = entry.masks[n * (y & (n - 1)) + (x & (n - 1))],
        .centre = {y >> shift, x >> shift},
        .size = entry.size,
        .stroke_angle = state.has_direction ? std::optional(state.stroke_angle) : std::nullopt,
        .replayed = state.replay,
    };
}

FixedPoint scatter(FixedPoint position, Fixed size, const DabInputs& inputs) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    // Returning here draws no random numbers. Otherwise the angle is drawn before the distance,
    // which grows with the dab's size and with the scatter input.
    if (block.scatter <= 0) return position;
    const Fixed angle = FixMul(random16(), full_turn);
    const Fixed furthest = FixMul(FixMul(random16(), block.scatter), size);
    const Fixed distance = FixMul(furthest, eval_size_input(block.scatter_input, inputs));
    return moved_by(position, FixMul(distance, fixed_cos(angle)), FixMul(distance, fixed_sin(angle)));
}

// Between the secondary colour and `primary` if the variant has a colour input, else `otherwise`.
Pixel express_colour(Pixel primary, Pixel otherwise, const DabInputs& inputs) {
    const ExpressionInput input = current_variant_stroke_block().colour_input;
    if (input == ExpressionInput::none) return otherwise;
    // A share of 1.0 gives the primary colour and 0 the secondary: with 200 in the secondary and
    // 100 in the primary, 0.25 gives 175.
    const Fixed share = eval_size_input(input, inputs);
    const Pixel secondary = paint_colours().secondary_colour_rgb;
    const auto mix = [&](auto channel) {
        return channel(secondary) + fixed_round(share * (channel(primary) - channel(secondary)));
    };
    return make_pixel(mix(red_of), mix(green_of), mix(blue_of));
}

struct Placement {
    FixedPoint position;
    Pixel colour;
};

Placement place_and_colour(const DabChain& chain, Fixed size, const DabInputs& inputs) {
    const FixedPoint position = inputs.sample.point.position();
    // A scattered copy has its offset, counted in dab sizes, and its colour decided already, so no
    // input is asked for here.
    if (const std::optional<ScatteredCopy>& copy = stroke_state().scattered) {
        return {moved_by(position, FixMul(size, copy->offset.x), FixMul(size, copy->offset.y)),
                chain.bristle_colour.value_or(copy->colour)};
    }
    // A bristle's dab is not scattered, and the bristle's own colour gives way only to a colour
    // input.
    if (chain.bristle_colour) {
        return {position, express_colour(paint_colours().primary_colour_rgb, *chain.bristle_colour, inputs)};
    }
    // The colour is taken at the position before scattering. If the variant has variability, its
    // colour input is not asked for.
    const BaseColour base = base_colour(inputs.doc, position, size);
    const FixedPoint scattered = scatter(position, size, inputs);
    const bool varies = current_variant_stroke_block().variability().any();
    return {scattered, varies ? base.varied() : express_colour(base.rgb, base.rgb, inputs)};
}

Strength express_strength(Fixed strength, ExpressionInput input, const DabInputs& inputs) {
    return Strength(FixMul(eval_size_input(input, inputs), BrushRange::unit.limit(strength)));
}

Pixel carry_over(Pixel colour, Pixel previous, const DabInputs& inputs) {
    constexpr int all = VariantStrokeBlock::keep_all;
    const VariantStrokeBlock& block = current_variant_stroke_block();
    // Without carry-over the input is not asked for. Otherwise the input scales the fresh part:
    // with carry_over at a quarter of keep_all and an input of 0.5, fresh is 3/8 of keep_all and
    // 5/8 is passed to blend_rgb.
    if (block.carry_over == 0) return colour;
    const int fresh = FixMul(eval_size_input(block.carry_over_input, inputs), all - block.carry_over);
    return blend_rgb(colour, previous, all - fresh);
}

void note_wet_paint(ImageDoc& doc, const Rect& rect) {
    if (!current_variant_stroke_block().wet || !doc.wet_present) return;
    // While the layer holds no paint its old rectangle means nothing, so the first dab replaces it
    // instead of adding to it.
    doc.wet_rect = doc.wet_holds_paint ? doc.wet_rect.unite(rect) : rect;
    doc.wet_holds_paint = true;
}

void note_painted(const StrokeTarget& target, const Rect& rect, int chains) {
    StrokeState& state = stroke_state();
    note_wet_paint(target.doc, rect);
    state.stroke_bounds = state.stroke_bounds.unite(rect);
    // The dab joins pending_rect before the test, so a redraw takes it in. With one chain the
    // eighth dab brings a redraw, with five bristles the 36th, or an earlier one once more than 5
    // ticks have passed.
    state.pending_rect = state.pending_rect.unite(rect);
    if (!state.live_redraw) return;
    if (++state.dabs_since_redraw > dabs_between_redraws * chains ||
        TickCount() - state.last_redraw_tick > ticks_between_redraws) {
        redraw_pending_dabs(target);
    }
}

bool lacks_clone_colour() { return current_variant_stroke_block().clone_colour && !clone_state().clone_source_doc; }

}  // namespace

void place_dab(const StrokeTarget& target, DabChain& chain, const DabSample& sample, FixedPoint direction) {
    StrokeState& state = stroke_state();
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const DabInputs inputs{target.doc, sample, direction};
    const DabEntry& entry = choose_entry(inputs);
    // Size and matrix are stored before a missing clone source can end the dab, so they are set
    // even when nothing is painted.
    state.dab_size = chain.dab_size = entry.size;
    if (current_dab_set().angle_steps() > 1) state.current_matrix = entry.matrix;
    if (lacks_clone_colour()) return;

    const Placement placement = place_and_colour(chain, entry.size, inputs);
    Dab dab = dab_at(entry, placement.position);
    dab.strengths.a = express_strength(sample.strength_a, block.strength_a_input, inputs);
    dab.strengths.b = express_strength(sample.strength_b, block.strength_b_input, inputs);
    // This has to be sampled before paint_dab, or the dab would pick up its own paint.
    const Pixel picked_up = block.pick_up != 0 ? sample_pickup_colour(target.doc, dab.centre, dab.size, block.wet) : 0;
    dab.colour = carry_over(placement.colour, chain.previous_dab_colour, inputs);
    paint_dab(target, dab);

    chain.previous_dab_colour = dab.colour;
    // What was picked up does not colour this dab. It goes into the chain, where carry_over finds
    // it for the next one.
    if (block.pick_up != 0) {
        const int share = FixMul(eval_size_input(block.pick_up_input, inputs), block.pick_up);
        chain.previous_dab_colour = blend_rgb(dab.colour, picked_up, share);
    }
    note_painted(target, dab.rect(), chain.bristle_colour ? block.bristle_count : 1);
}

void place_dab(const StrokeTarget& target, const StrokePoint& point, Fixed speed, FixedPoint direction) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    place_dab(target, stroke_state().chain, {point, speed, block.strength_a, block.strength_b}, direction);
}

// The caller gives size and angle; source luminance, when a clone source is there, is the one
// input that can replace them or scale the strengths. Scatter, carry-over and pick-up are left
// out. The chain, stroke_bounds and pending_rect are not updated here, so the caller has to use
// the returned rectangle, which is empty if the clone colour has no source.
Rect place_oriented_dab(ImageDoc& doc, FixedPoint position, Fixed size_value, Fixed angle_value, bool keep_angle) {
    if (lacks_clone_colour()) return {};
    const DabSet& set = current_dab_set();
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const DabSample sample{StrokePoint{}.moved_to(position)};
    const auto luminance_or = [&](ExpressionInput input, Fixed otherwise) {
        const bool follows = input == ExpressionInput::source_luminance && clone_state().clone_source_doc;
        return follows ? eval_size_input(input, {doc, sample}) : otherwise;
    };
    const Fixed size = luminance_or(block.size_input, size_value);
    const Fixed angle = keep_angle ? angle_value : luminance_or(block.angle_input, angle_value);
    const Strength a(FixMul(block.strength_a, luminance_or(block.strength_a_input, fixed_one)));
    const Strength b(FixMul(block.strength_b, luminance_or(block.strength_b_input, fixed_one)));

    const DabEntry& entry = set.entry(step_index(size, set.size_steps()), step_index(angle, set.angle_steps()));
    stroke_state().dab_size = entry.size;
    Dab dab = dab_at(entry, position);
    dab.colour = base_colour(doc, position, entry.size).varied();
    dab.strengths = {a, b};
    dab.replayed = true;
    paint_dab({doc}, dab);
    note_wet_paint(doc, dab.rect());
    return dab.rect();
}

void redraw_pending_dabs(const StrokeTarget& target) {
    StrokeState& state = stroke_state();
    // Both redraw limits start afresh below even when nothing was pending.
    if (!state.pending_rect.empty()) target.view.redraw(state.pending_rect);
    state.pending_rect = {};
    state.dabs_since_redraw = 0;
    state.last_redraw_tick = TickCount();
}

}  // namespace velloro

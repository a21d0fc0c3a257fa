/*
 * Moves a ring of bristles along with the brush and paints a separate dab chain for each.
 * begin_bristle_stroke sets up the ring and the colours; each step then turns the ring, finds
 * where every bristle has come to and whether it touches, and extends the chains of those that
 * paint. The ring is one object shared by the whole file, so a new stroke replaces the last one
 * and two cannot run side by side. A step relies on the angle and position that the step before it
 * stored.
 */
#include "engine/brush/bristles.h"

#include "engine/brush/colour_sampling.h"
#include "engine/brush/dab_chain.h"
#include "engine/brush/expression.h"

namespace velloro {
namespace {

struct Bristle {
    Fixed base_angle = 0;  // on the ring
    DabChain chain;
    bool contact = false;  // at the previous step
    bool painted = false;  // likewise: it also paints the step in which it lifts
};

struct BristleRing {
    std::vector<Bristle> bristles;
    Fixed rotation = 0;
    Fixed last_angle = 0;
    FixedPoint previous_position;
};

BristleRing ring;

Fixed within_half_turn(Fixed angle) {
    while (angle > half_turn) angle -= full_turn;
    while (angle < -half_turn) angle += full_turn;
    return angle;
}

Fixed ring_width(Fixed largest_dab, Fixed pressure) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const Fixed width = FixMul(block.bristle_spread, largest_dab);
    return block.bristle_width_follows_pressure ? FixMul(width, pressure) : width;
}

// Stretches the part of the ring that touches the paper to a quarter turn each way.
Fract contact_factor(Fixed pressure) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const Fixed angle = block.bristle_contact_angle;
    // Pressure acts in one of two places: on the ring's width, or here on the share of the ring
    // that touches. With a contact angle of half a turn, full pressure gives a factor of 0.5 and
    // the whole ring touches; pressure 0.5 gives a factor of 1, and half the ring does.
    return FracDiv(quarter_turn, block.bristle_width_follows_pressure ? angle : FixMul(angle, pressure));
}

BaseColour loaded_colour(const ImageDoc& doc, const StrokePoint& point, Fixed largest_dab) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    if (block.clone_colour || block.carry_over != VariantStrokeBlock::keep_all) {
        return base_colour(doc, point.position(), ring_width(largest_dab, point.pressure));
    }
    return BaseColour::of(pixel_under_brush(doc, nearest_pixel(point.position()), block.wet));
}

// Where a bristle has come to, across the stroke. Its strengths are 0 unless it touches the paper.
struct BristleStep {
    DabSample sample;
    bool contact;
};

BristleStep locate_bristle(const Bristle& bristle, const StrokePoint& point, Fixed stroke_angle, Fixed moved,
                           Fixed largest_dab) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    // Wrapped so that 0 is the middle of the stroke and the sign tells the side. The offset below
    // grows with this angle itself, not with its sine.
    const Fixed on_ring = within_half_turn(bristle.base_angle - ring.rotation);
    const Fixed stretched = FracMul(on_ring, contact_factor(point.pressure));
    const Fixed width = ring_width(largest_dab, point.pressure);
    const Fixed aside = FixMul(width, block.bristle_width_follows_pressure ? stretched : on_ring);
    const FixedPoint position =
        moved_by(point.position(), FixMul(aside, -fixed_sin(stroke_angle)), FixMul(aside, fixed_cos(stroke_angle)));

    // One that swings across much faster than the brush moves is in the air.
    const bool lifted = distance_between(bristle.chain.previous.point.position(), position) > int64_t{moved} * 2;
    // If the brush moved 3 pixels, a bristle that moved 7 is lifted and one that moved 6 is not.
    // The new position is returned in either case, as the next step measures from it.
    if (std::abs(stretched) > quarter_turn || lifted) return {{point.moved_to(position)}, false};

    // Shading fades towards the edge of contact: full strength in the middle, half at 60 degrees,
    // none at a quarter turn.
    const Fixed shade = block.has_option(StrokeOption::contact_shading) ? fixed_cos(stretched) : fixed_one;
    return {{point.moved_to(position), 0, FixMul(block.strength_a, shade), FixMul(block.strength_b, shade)}, true};
}

void interpolate_bristle(const StrokeTarget& target, Bristle& bristle, const BristleStep& step) {
    DabChain& chain = bristle.chain;
    // The steps that land and lift a bristle are painted too. Their far end has strength 0, so the
    // chain fades in and out instead of starting or stopping abruptly.
    const bool paints = step.contact || bristle.contact;
    if (paints && !bristle.painted) begin_dab_chain(target, chain, chain.previous, *chain.bristle_colour);
    if (paints) extend_dab_chain(target, chain, step.sample);

    // The sample from locate_bristle has speed 0, so the speed found by extend_dab_chain is put
    // back. The rest is stored even when nothing was painted, so that a bristle in the air keeps
    // moving.
    const Fixed speed = chain.previous.speed;
    chain.previous = step.sample;
    chain.previous.speed = speed;
    bristle.painted = paints;
    bristle.contact = step.contact;
}

}  // namespace

void begin_bristle_stroke(const ImageDoc& doc, const StrokePoint& point, Fixed largest_dab) {
    const BaseColour base = loaded_colour(doc, point, largest_dab);
    ring = {.previous_position = point.position()};
    const int count = BrushRange::bristle_count.limit(current_variant_stroke_block().bristle_count);
    for (int i = 0; i < count; ++i) {
        // Four bristles stand at 0, a quarter, a half and three quarters of a turn. Each must get
        // its colour here, because interpolate_bristle reads it without asking whether it is set.
        ring.bristles.push_back(
            {FracMul(FracDiv(i, count), full_turn), {.previous = {point}, .bristle_colour = base.varied()}});
    }
}

void step_bristle_stroke(const StrokeTarget& target, const StrokePoint& point, Fixed stroke_angle, Fixed largest_dab) {
    // Takes the short way round: from 170 to -170 degrees is a turn of 20, not -340. The
    // difference shows when bristle_rotation is a fraction. At 0 the bristles keep their places
    // across the stroke; at 1 the ring keeps its bearing on the paper.
    const Fixed turned = within_half_turn(stroke_angle - ring.last_angle);
    ring.rotation = within_half_turn(ring.rotation + FixMul(current_variant_stroke_block().bristle_rotation, turned));
    ring.last_angle = stroke_angle;

    const Fixed moved = distance_between(ring.previous_position, point.position());
    for (Bristle& bristle : ring.bristles) {
        interpolate_bristle(target, bristle, locate_bristle(bristle, point, stroke_angle, moved, largest_dab));
    }
    ring.previous_position = point.position();
}

}  // namespace velloro

/*
 * Walks a straight piece of a stroke and places a dab whenever the spacing has been covered.
 * begin_dab_chain places the first dab and clears the remainder; extend_dab_chain then goes from
 * the chain's previous sample to the new one and leaves both the sample and the remainder for the
 * next call. All state between calls is in the DabChain, so several chains can be extended in
 * turn.
 */
#include "engine/brush/dab_chain.h"

#include "engine/brush/clone_source.h"
#include "engine/brush/colour_sampling.h"
#include "engine/brush/dab_set.h"
#include "engine/brush/place_dab.h"

namespace velloro {
namespace {

// Keeps every step above 0; without it, a spacing of 0 would leave the loop in extend_dab_chain
// running for ever.
constexpr Fixed least_step = fixed_one / 256;

// Calls visit(a value of a, the same value of b) for all that changes along a stroke.
template <class Visit>
void for_each_value(DabSample& a, const DabSample& b, Visit visit) {
    visit(a.point.x, b.point.x);
    visit(a.point.y, b.point.y);
    visit(a.point.pressure, b.point.pressure);
    visit(a.point.tilt, b.point.tilt);
    visit(a.point.bearing, b.point.bearing);
    visit(a.speed, b.speed);
    visit(a.strength_a, b.strength_a);
    visit(a.strength_b, b.strength_b);
}

void turn_the_short_way(Fixed& from, Fixed to) {
    // A whole turn is 1. From 0.9 to 0.1 the difference is -0.8, so `from` becomes -0.1 and the
    // values between pass through 0 instead of going back through 0.5.
    const Fixed turn = subtract_saturated(to, from);
    if (turn > fixed_half) from = add_saturated(from, fixed_one);
    if (turn < -fixed_half) from = subtract_saturated(from, fixed_one);
}

// How far the current dab reaches in that direction, in dab sizes.
Fixed dab_extent(FixedPoint u) {
    const DabMatrix& m = stroke_state().current_matrix;
    return fixed_hypot(add_saturated(FixMul(m.m00, u.x), FixMul(m.m10, u.y)),
                       add_saturated(FixMul(m.m01, u.x), FixMul(m.m11, u.y)));
}

Fixed dab_step(Fixed extent, Fixed dab_size) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    // Spacing 0.25 with extent 1 and a dab size of 20 gives a step of 5 pixels.
    return std::max({FixMul(FixMul(block.spacing, extent), dab_size), block.min_spacing, least_step});
}

Pixel first_carried_colour(const ImageDoc& doc, FixedPoint position, Pixel otherwise, bool from_clone_source) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const ImageDoc* source = clone_state().clone_source_doc;
    if (from_clone_source && block.clone_colour && source)
        return pixel_under_brush(*source, nearest_pixel(position), false);
    if (block.carry_over != VariantStrokeBlock::keep_all) return otherwise;
    return pixel_under_brush(doc, nearest_pixel(position), block.wet);
}

}  // namespace

void begin_dab_chain(const StrokeTarget& target, DabChain& chain, const DabSample& first, Pixel colour) {
    const bool from_clone_source = chain.bristle_colour || !stroke_state().replay;
    chain.previous_dab_colour = first_carried_colour(target.doc, first.point.position(), colour, from_clone_source);
    chain.previous = first;
    chain.remainder.reset();

    // The speed is set on a copy, so that the chain's own sample keeps the one it came with. There
    // is no direction yet, and place_dab gets a zero one.
    DabSample dab = first;
    dab.speed = first_dab_speed;
    place_dab(target, chain, dab, {});
}

void extend_dab_chain(const StrokeTarget& target, DabChain& chain, DabSample to) {
    DabSample& here = chain.previous;
    Fixed length = distance_between(here.point.position(), to.point.position());
    // Must come before the divisions by length. The chain stays as it was, its remainder included.
    if (length == 0) return;

    to.speed = FixDiv(length, to.point.ticks_since(here.point));
    turn_the_short_way(here.point.bearing, to.point.bearing);
    // Becomes the change of each value for one pixel of the way; its position part is therefore
    // the unit vector of the direction.
    DabSample per_pixel = to;
    for_each_value(per_pixel, here,
                   [&](Fixed& end, Fixed start) { end = FixDiv(subtract_saturated(end, start), length); });
    const FixedPoint direction = per_pixel.point.position();

    Fixed extent = dab_extent(direction);
    Fixed remainder = chain.remainder.value_or(dab_step(extent, chain.dab_size));
    // With a length of 10, a remainder of 4 and steps of 5, dabs fall at 4 and 9. One pixel is
    // left over, so the next piece starts with a remainder of 4.
    while (length >= remainder) {
        for_each_value(here, per_pixel,
                       [&](Fixed& value, Fixed rate) { value = add_saturated(value, FixMul(rate, remainder)); });
        place_dab(target, chain, here, direction);
        // A dab set with several angles may have turned the matrix for this dab, so its reach
        // along the stroke is measured again.
        if (current_dab_set().angle_steps() > 1) extent = dab_extent(direction);
        length -= remainder;
        remainder = dab_step(extent, chain.dab_size);
    }
    chain.remainder = remainder - length;
    // Ends on the exact sample, which drops the rounding errors of the steps and the whole turn
    // that may have been added to the bearing.
    here = to;
}

}  // namespace velloro

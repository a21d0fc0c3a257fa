/*
 * Supplies the values that drive a brush's controls, and the colour a dab starts from. read_input
 * turns a dab's speed, direction, pen data, clone source or a random number into a fixed-point
 * value; eval_size_input limits it to the unit range, while eval_angle_input wraps directions and
 * bearings instead. Speed depends on earlier calls through the stroke state, so the order and
 * number of readings matter. The clone source serves both the luminance input and base_colour.
 */
#include "engine/brush/expression.h"

#include "base/luminance.h"
#include "base/random.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/colour_sampling.h"
#include "engine/brush/walkers.h"

namespace velloro {
namespace {

Pixel sample_clone_source(const ImageDoc& painted, FixedPoint position, Fixed size) {
    const CloneState& clone = clone_state();
    // The mask mode matters only when the painted document is its own source; any other source is
    // sampled without one.
    const MaskMode mode = clone.clone_source_doc == &painted ? mask_mode_of(painted) : MaskMode::none;
    return sample_colour_under_dab(*clone.clone_source_doc, nearest_pixel(position) + clone.clone_offset, size, mode);
}

// A slow hand gives a high value, which moves only a little from one dab to the next.
Fixed speed_input(Fixed speed) {
    // About 0.05, so going from 0 to 1.0 takes 20 calls. Each reading moves the stored value, also
    // a second one for the same dab.
    constexpr Fixed largest_move = 3277;
    const Fixed share = std::min(FixDiv(speed, speed_response().speed_scale), fixed_one);
    const Fixed wanted = fixed_one - BrushRange::unit.limit(fixed_pow(share, speed_response().speed_exponent));
    Fixed& slew = stroke_state().speed_slew;
    slew = std::clamp(wanted, slew - largest_move, slew + largest_move);
    return slew;
}

// The squared cosine between the stroke and the block's direction, given unit vectors: 60 degrees
// gives 0.25, and opposite strokes give the same value.
Fixed direction_input(FixedPoint direction) {
    const VariantStrokeBlock& block = current_variant_stroke_block();
    const Fixed along = FixMul(direction.x, block.direction_x) + FixMul(direction.y, block.direction_y);
    return FixMul(along, along);
}

Fixed luminance_input(const DabInputs& dab) {
    if (!clone_state().clone_source_doc) return fixed_one;
    // Stretches a byte to the unit range: 255 becomes 65535, just below 1.0.
    return rounded_luminance(sample_clone_source(dab.doc, dab.sample.point.position(), stroke_state().dab_size)) * 257;
}

Fixed read_input(ExpressionInput input, const DabInputs& dab) {
    switch (input) {
    case ExpressionInput::speed: return speed_input(dab.sample.speed);
    case ExpressionInput::direction: return direction_input(dab.direction);
    case ExpressionInput::pressure: return dab.sample.point.pressure;
    case ExpressionInput::tilt: return dab.sample.point.tilt;
    case ExpressionInput::bearing: return dab.sample.point.bearing;
    case ExpressionInput::source_luminance: return luminance_input(dab);
    case ExpressionInput::random: return random16();
    default: return fixed_one;
    }
}

}  // namespace

SpeedResponse& speed_response() {
    static SpeedResponse response;
    return response;
}

Fixed eval_size_input(ExpressionInput input, const DabInputs& dab) {
    return BrushRange::unit.limit(read_input(input, dab));
}

Fixed eval_angle_input(ExpressionInput input, const DabInputs& dab) {
    constexpr Fixed fraction_bits = 0xFFFF;
    if (input == ExpressionInput::direction) {
        // The mask drops whole half turns, so opposite directions give the same angle. The 1 is a
        // single unit of 1/65536, not 1.0: a quotient of 0.25 gives 49153, about 0.75.
        return (1 - FixDiv(FixATan2(dab.direction.x, dab.direction.y), half_turn)) & fraction_bits;
    }
    // Doubling and wrapping makes bearings half a unit apart equal: 0.25 and 0.75 both give 0.5.
    if (input == ExpressionInput::bearing) return (dab.sample.point.bearing & fraction_bits) * 2 & fraction_bits;
    return eval_size_input(input, dab);
}

Pixel BaseColour::varied() const {
    const ColourVariability variability = current_variant_stroke_block().variability();
    // Without variability the stored rgb is returned as it is, with no conversion from hsl.
    return variability.any() ? vary_colour(hsl, variability) : rgb;
}

BaseColour base_colour(const ImageDoc& painted, FixedPoint position, Fixed size) {
    if (!current_variant_stroke_block().clone_colour || !clone_state().clone_source_doc) {
        return {paint_colours().current_colour, paint_colours().primary_colour_hsl};
    }
    // Must precede the sampling, which adds the clone offset to the position.
    fix_clone_offset(nearest_pixel(position));
    return BaseColour::of(sample_clone_source(painted, position, size));
}

}  // namespace velloro

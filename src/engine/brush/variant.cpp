/*
 * Moves brush variants between memory and a binary record, holds their values to the brush's
 * ranges, and works out the matrices that turn and squeeze a dab. The transfer functions list the
 * fields once for both directions: a FieldReader fills them and a FieldWriter puts them out, so
 * the order and width of these calls are the record's layout. Reading limits nothing;
 * limit_to_controls has to be run on a block before its values are relied on.
 */
#include "engine/brush/variant.h"

namespace velloro {
namespace {

// One byte more than the longest name, for the length byte at the head of a Pascal string.
constexpr size_t name_field_size = BrushVariant::max_name_length + 1;

// The two directions in which the description of the record below is used.
struct FieldReader {
    ByteReader& in;

    // The comma fold works from left to right, so fields are read in the order in which they are
    // named. The cast lets enums and bools be filled as well.
    template <class... T>
    void bytes(T&... fields) {
        ((fields = static_cast<T>(in.u8())), ...);
    }
    template <class... T>
    void words(T&... fields) {
        ((fields = static_cast<T>(in.i16())), ...);
    }
    void unsigned_words(auto&... fields) { ((fields = in.u16()), ...); }
    void longs(auto&... fields) { ((fields = in.i32()), ...); }
};

struct FieldWriter {
    ByteWriter& out;

    void bytes(auto... fields) { (out.u8(fields), ...); }
    // As 16 bits, -1 and 65535 are both FF FF, so unsigned words share this; only the reader has
    // to tell them apart.
    void words(auto... fields) { (out.u16(static_cast<int>(fields)), ...); }
    void unsigned_words(auto... fields) { words(fields...); }
    void longs(auto... fields) { (out.u32(fields), ...); }
};

void transfer_dab_block(auto& io, auto& b) {
    // Where a packed set has its table of dabs; it means nothing in other records.
    int32_t dab_set = (b.dab_flags & DabFlag::packed) != 0 ? BrushVariant::stored_size : 0;
    io.words(b.dab_flags);
    io.longs(b.min_size, b.max_size, b.size_step_ratio, b.start_angle, b.squeeze);
    for (auto* m : {&b.inverse_matrix, &b.forward_matrix}) io.longs(m->m00, m->m01, m->m10, m->m11);
    io.words(b.dab_type);
    io.unsigned_words(b.dab_count);
    // A local value: reading takes it from the stream to keep the place of the fields behind it,
    // and then drops it.
    io.longs(dab_set);
    io.words(b.size_steps, b.angle_steps, b.reserved[0], b.reserved[1], b.reserved[2], b.reserved[3]);
    io.longs(b.angle_range, b.angle_step);
    for (size_t i = 4; i < b.reserved.size(); ++i) io.longs(b.reserved[i]);
}

void transfer_stroke_block(auto& io, auto& b) {
    // The version changes nothing in the layout; use_variant fills in what an older record lacks.
    io.words(b.version, b.method);
    io.unsigned_words(b.options);
    io.longs(b.strength_a, b.spacing, b.min_spacing, b.scatter);
    io.words(b.has_colour_variability);
    io.longs(b.hue_variability, b.saturation_variability, b.lightness_variability);
    io.words(b.size_input, b.scatter_input, b.clone_jitter, b.clone_jitter_interval, b.clone_colour);
    io.words(b.strength_a_input);
    io.longs(b.direction_x, b.direction_y);
    io.words(b.record_then_scatter, b.bristle_count, b.colour_input);
    io.unsigned_words(b.carry_over, b.pick_up);
    io.words(b.strength_b_input);
    io.longs(b.strength_b);
    io.bytes(b.wet, b.bristle_width_follows_pressure);
    io.words(b.angle_input);
    io.longs(b.wet_setting);
    io.words(b.diffusion_radius, b.reserved[0]);
    io.longs(b.reserved[1], b.bristle_contact_angle);
    io.words(b.pick_up_input, b.carry_over_input);
    io.longs(b.bristle_spread, b.bristle_rotation, b.reserved[2], b.reserved[3]);
}

// All but the name.
void transfer_variant(auto io, auto& variant) {
    // The io object is passed by value but holds its stream by reference, so the name that follows
    // starts where this ends.
    transfer_dab_block(io, variant.dab);
    transfer_stroke_block(io, variant.stroke);
    for (auto& square : variant.colour_squares) {
        io.longs(square.colour, square.variability.hue, square.variability.saturation, square.variability.lightness);
    }
    io.unsigned_words(variant.flags);
}

void limit(const ParameterRange& range, auto&... values) { ((values = range.limit(values)), ...); }

}  // namespace

void VariantStrokeBlock::set_variability(const ColourVariability& amounts) {
    hue_variability = amounts.hue;
    saturation_variability = amounts.saturation;
    lightness_variability = amounts.lightness;
    has_colour_variability = amounts.any();
}

void limit_to_controls(VariantDabBlock& b) {
    limit(BrushRange::size, b.min_size, b.max_size);
    // Given a smallest size of 30 and a largest of 20, both become 30.
    b.max_size = std::max(b.max_size, b.min_size);
    limit(BrushRange::size_step_ratio, b.size_step_ratio);
    limit(BrushRange::angle, b.start_angle, b.angle_range, b.angle_step);
    limit(BrushRange::squeeze, b.squeeze);
}

void limit_to_controls(VariantStrokeBlock& b) {
    limit(BrushRange::unit, b.strength_a, b.strength_b, b.wet_setting);
    limit(BrushRange::spacing, b.spacing);
    limit(BrushRange::min_spacing, b.min_spacing);
    limit(BrushRange::scatter, b.scatter);
    limit(BrushRange::variability, b.hue_variability, b.saturation_variability, b.lightness_variability);
    limit({0, VariantStrokeBlock::keep_all}, b.carry_over, b.pick_up);
    limit({-fixed_one, fixed_one}, b.direction_x, b.direction_y);
    limit(BrushRange::clone_jitter, b.clone_jitter);
    limit(BrushRange::clone_jitter_interval, b.clone_jitter_interval);
    limit(BrushRange::bristle_count, b.bristle_count);
    limit(BrushRange::angle, b.bristle_contact_angle);
    limit(BrushRange::bristle_spread, b.bristle_spread);
    limit(BrushRange::bristle_rotation, b.bristle_rotation);
    limit(BrushRange::diffusion_radius, b.diffusion_radius);
    for (ExpressionInput* input : {&b.size_input, &b.angle_input, &b.scatter_input, &b.strength_a_input,
                                   &b.strength_b_input, &b.colour_input, &b.pick_up_input, &b.carry_over_input}) {
        // A stored number outside the enum's span turns into none. An input added after random
        // would be lost here too.
        if (*input < ExpressionInput::none || *input > ExpressionInput::random) *input = ExpressionInput::none;
    }
}

bool same_geometry(const VariantDabBlock& a, const VariantDabBlock& b) {
    // Of the flags only what one_pixel() tells counts, so a packed and an unpacked variant can be
    // equal.
    return a.min_size == b.min_size && a.max_size == b.max_size && a.size_step_ratio == b.size_step_ratio &&
           a.start_angle == b.start_angle && a.angle_range == b.angle_range && a.angle_step == b.angle_step &&
           a.squeeze == b.squeeze && a.dab_type == b.dab_type && a.one_pixel() == b.one_pixel();
}

DabMatrix forward_dab_matrix(Fixed angle, Fixed squeeze) {
    const Fixed cos = fixed_cos(angle), sin = fixed_sin(angle);
    return {cos, FixMul(sin, squeeze), -sin, FixMul(cos, squeeze)};
}

DabMatrix inverse_dab_matrix(Fixed angle, Fixed squeeze) {
    const Fixed cos = fixed_cos(angle), sin = fixed_sin(angle);
    // Undoes the forward matrix: at angle 0 and squeeze 0.5 that is {1, 0, 0, 0.5} and this {1, 0,
    // 0, 2}. A squeeze of 0 has no inverse.
    return {cos, -sin, FixDiv(sin, squeeze), FixDiv(cos, squeeze)};
}

std::optional<BrushVariant> read_brush_variant(ByteReader& in) {
    BrushVariant variant;
    transfer_variant(FieldReader{in}, variant);
    variant.name = in.pstring(name_field_size);
    // Checked once for all the reads, so a record cut short gives no half-filled variant.
    if (!in.ok()) return std::nullopt;
    return variant;
}

void write_brush_variant(ByteWriter& out, const BrushVariant& variant) {
    transfer_variant(FieldWriter{out}, variant);
    out.pstring(variant.name, name_field_size);
}

}  // namespace velloro

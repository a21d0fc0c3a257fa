// The parameters of a brush: the shape of its dabs, and how strokes lay them down.
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"
#include "engine/brush/colours.h"

namespace velloro {

inline constexpr Fixed half_turn = 0x32440;  // pi, as the brushes and their sliders have it
inline constexpr Fixed quarter_turn = half_turn / 2;
inline constexpr Fixed full_turn = half_turn * 2;

inline Fixed fixed_cos(Fixed radians) { return FracCos(radians) >> 14; }
inline Fixed fixed_sin(Fixed radians) { return FracSin(radians) >> 14; }

struct DabMatrix {
    Fixed m00 = 0;
    Fixed m01 = 0;
    Fixed m10 = 0;
    Fixed m11 = 0;

    friend bool operator==(const DabMatrix&, const DabMatrix&) = default;
};

// How the coverage falls from the middle of a dab to its edge.
enum class DabType { pointed = 1, soft, linear, dome, watercolour, flat };

// What a parameter follows. Each gives 0 to 1.0 for every dab.
enum class ExpressionInput { none = 1, speed, direction, pressure, tilt, bearing, source_luminance, random };

namespace DabFlag {
inline constexpr int one_pixel = 1;
inline constexpr int packed = 2;  // the block is the head of a packed dab set
}  // namespace DabFlag

namespace StrokeOption {
inline constexpr int old_grainy_method = 1;  // only in records of version 0
inline constexpr int bristles = 2;
inline constexpr int random_grain = 4;
inline constexpr int random_clone_source = 0x10;
inline constexpr int contact_shading = 0x20;
}  // namespace StrokeOption

// What the controls can produce.
struct ParameterRange {
    int32_t low;
    int32_t high;

    constexpr int32_t limit(int32_t value) const { return std::clamp(value, low, high); }
};

namespace BrushRange {
inline constexpr ParameterRange unit{0, fixed_one};
inline constexpr ParameterRange size{real_to_fixed(0.36), to_fixed(404)};
inline constexpr ParameterRange size_step_ratio{66191, to_fixed(2)};
inline constexpr ParameterRange angle{0, half_turn};
inline constexpr ParameterRange squeeze{655, fixed_one};
inline constexpr ParameterRange spacing{655, fixed_one};
inline constexpr ParameterRange min_spacing{0, to_fixed(20)};
inline constexpr ParameterRange scatter{0, to_fixed(4)};
inline constexpr ParameterRange variability{0, fixed_half};
inline constexpr ParameterRange clone_jitter{0, 50};
inline constexpr ParameterRange clone_jitter_interval{0, 15};
inline constexpr ParameterRange bristle_count{2, 30};
inline constexpr ParameterRange bristle_spread{0, to_fixed(25)};
inline constexpr ParameterRange bristle_rotation{0, to_fixed(2)};
inline constexpr ParameterRange diffusion_radius{0, 20};
}  // namespace BrushRange

// Sizes are radii in pixels, angles are radians.
struct VariantDabBlock {
    int dab_flags = 0;
    Fixed min_size = fixed_one;
    Fixed max_size = to_fixed(4);
    Fixed size_step_ratio = BrushRange::size_step_ratio.low;  // between neighbouring sizes
    Fixed start_angle = 0;
    Fixed squeeze = fixed_one;  // the short axis over the long one
    DabType dab_type = DabType::soft;
    Fixed angle_range = 0;
    Fixed angle_step = 0;

    // Written when the dabs are built. The matrices are those of the last angle.
    DabMatrix inverse_matrix;
    DabMatrix forward_matrix;
    int dab_count = 0;
    int size_steps = 0;
    int angle_steps = 0;

    std::array<int32_t, 12> reserved{};  // loaded and stored as they are

    bool one_pixel() const { return (dab_flags & DabFlag::one_pixel) != 0; }
    friend bool operator==(const VariantDabBlock&, const VariantDabBlock&) = default;
};

struct VariantStrokeBlock {
    static constexpr int current_version = 3;
    static constexpr int keep_all = 0xFFFF;  // as carry_over it also starts a stroke with the colour under it

    int version = current_version;
    int method = 2;  // see paint_methods.h
    int options = 0;
    bool wet = false;  // follows from the method

    Fixed strength_a = fixed_one;
    Fixed strength_b = fixed_one;
    Fixed spacing = fixed_one / 4;  // of the dab's extent along the stroke
    Fixed min_spacing = fixed_one;  // pixels
    Fixed scatter = 0;              // dab sizes

    bool has_colour_variability = false;
    Fixed hue_variability = 0;
    Fixed saturation_variability = 0;
    Fixed lightness_variability = 0;
    int carry_over = 0;  // 16-bit share of a dab's colour that the next keeps
    int pick_up = 0;     // 16-bit share of the canvas colour that is carried on

    ExpressionInput size_input = ExpressionInput::none;
    ExpressionInput angle_input = ExpressionInput::none;
    ExpressionInput scatter_input = ExpressionInput::none;
    ExpressionInput strength_a_input = ExpressionInput::none;
    ExpressionInput strength_b_input = ExpressionInput::none;
    ExpressionInput colour_input = ExpressionInput::none;  // from the secondary colour to the primary
    ExpressionInput pick_up_input = ExpressionInput::none;
    ExpressionInput carry_over_input = ExpressionInput::none;
    Fixed direction_x = fixed_one;  // along which the direction input gives 1.0
    Fixed direction_y = 0;

    bool clone_colour = false;
    int clone_jitter = 0;           // pixels
    int clone_jitter_interval = 0;  // ticks

    bool record_then_scatter = false;
    int bristle_count = 10;  // also how often a recorded stroke is scattered
    bool bristle_width_follows_pressure = false;
    Fixed bristle_contact_angle = half_turn;  // half the angle of the ring that touches the paper
    Fixed bristle_spread = fixed_one;         // the ring's radius, in max_size
    Fixed bristle_rotation = 0;

    Fixed wet_setting = fixed_one;
    int diffusion_radius = 0;

    std::array<int32_t, 4> reserved{};

    bool has_option(int option) const { return (options & option) != 0; }
    void set_option(int option, bool on) { options = on ? options | option : options & ~option; }

    ColourVariability variability() const { return {hue_variability, saturation_variability, lightness_variability}; }
    void set_variability(const ColourVariability& amounts);

    friend bool operator==(const VariantStrokeBlock&, const VariantStrokeBlock&) = default;
};

// What every stroke is painted with. After a change of method call select_paint_method_routines; after a change of the
// dabs' geometry, build_dab_set.
inline VariantDabBlock& current_variant_dab_block() {
    static constinit VariantDabBlock block;
    return block;
}
inline VariantStrokeBlock& current_variant_stroke_block() {
    static constinit VariantStrokeBlock block;
    return block;
}

// For values that come from outside: brings each into its range. An unknown input becomes none.
void limit_to_controls(VariantDabBlock& block);
void limit_to_controls(VariantStrokeBlock& block);

// Whether the two give the same dabs.
bool same_geometry(const VariantDabBlock& a, const VariantDabBlock& b);

DabMatrix forward_dab_matrix(Fixed angle, Fixed squeeze);  // from the unit dab to the picture
DabMatrix inverse_dab_matrix(Fixed angle, Fixed squeeze);

// A variant as libraries store it.
struct BrushVariant {
    static constexpr size_t stored_size = 516;
    static constexpr size_t max_name_length = 63;

    VariantDabBlock dab;
    VariantStrokeBlock stroke;
    ColourSet colour_squares{};  // at the time of saving; the variant takes its variability from the first
    int flags = 0;
    std::string name;

    friend bool operator==(const BrushVariant&, const BrushVariant&) = default;
};

// Nothing when the record is too short or its name too long. Values are as stored.
std::optional<BrushVariant> read_brush_variant(ByteReader& in);
void write_brush_variant(ByteWriter& out, const BrushVariant& variant);

}  // namespace velloro

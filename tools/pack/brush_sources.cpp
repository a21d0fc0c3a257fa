/*
 * Turns the brush tables of the sources into engine variants and refuses values that the controls
 * could not hold. read_brush_sources hands each file to parse_brush, which builds a BrushVariant
 * for each variant table through parse_variant, from a dab block and a stroke block. Small readers
 * supply fallbacks and convert plain numbers and degrees to fixed point. A value out of range
 * leaves as a SourceError, so the caller gets no partial list.
 */
#include "pack/brush_sources.h"

#include "engine/brush/paint_methods.h"
#include "sources/source.h"

namespace velloro {
namespace {

// The methods, inputs and dab types by name, in the order of their numbers.
int method_of(const toml::table& table) {
    // choice_of counts from 0 and the methods from 1, so the place in this list decides the stored
    // value: flat_paint is 1, soft_paint 2. Inserting or moving a name renumbers those after it.
    return 1 + choice_of(table, "method",
                         {"flat_paint",
                          "soft_paint",
                          "soft_glaze",
                          "flat_textured_paint",
                          "textured_paint",
                          "textured_glaze",
                          "hard_grain_paint",
                          "grain_paint",
                          "grain_glaze",
                          "felt_glaze",
                          "soft_clone",
                          "textured_clone",
                          "flat_clone",
                          "grain_clone",
                          "erase",
                          "frisket_ramp",
                          "push",
                          "ripple_clone",
                          "lighten",
                          "darken",
                          "hard_grain_glaze",
                          "wet_wash",
                          "wet_lift",
                          "wet_glaze",
                          "grain_push",
                          "hard_push",
                          "hard_grain_push"});
}

ExpressionInput input_of(const toml::table& follows, std::string_view key) {
    return ExpressionInput{
        1 + choice_of(follows, key,
                      {"none", "speed", "direction", "pressure", "tilt", "bearing", "source_luminance", "random"})};
}

DabType dab_type_of(const toml::table& table) {
    return DabType{1 + choice_of(table, "dab", {"pointed", "soft", "linear", "dome", "watercolour", "flat"})};
}

Fixed fixed_or(const toml::table& table, std::string_view key, double fallback) {
    return real_to_fixed(value_or(table, key, fallback));
}

// Angles are stored as parts of half_turn: 90 degrees becomes half of it.
Fixed degrees_or(const toml::table& table, std::string_view key, double fallback) {
    return saturate_real(value_or(table, key, fallback) / 180 * half_turn);
}

// Caps the share at keep_all, so a larger number is cut here and does not reach the range check in
// parse_variant. A missing key gives 0.
int share_of(const toml::table& table, std::string_view key) {
    return std::min(fixed_or(table, key, 0), VariantStrokeBlock::keep_all);
}

VariantDabBlock parse_dab_block(const toml::table& table) {
    // Read first because min_size falls back to it; without that key both ends of the size range
    // are equal. It goes back to a real there since fixed_or converts its fallback.
    const Fixed size = real_to_fixed(required<double>(table, "size"));
    return {
        .dab_flags = value_or(table, "one_pixel", false) ? DabFlag::one_pixel : 0,
        .min_size = fixed_or(table, "min_size", fixed_to_real(size)),
        .max_size = size,
        .size_step_ratio = fixed_or(table, "size_step", 1.06),
        .start_angle = degrees_or(table, "angle", 0),
        .squeeze = fixed_or(table, "squeeze", 1),
        .dab_type = dab_type_of(table),
        .angle_range = degrees_or(table, "angle_range", 0),
        .angle_step = degrees_or(table, "angle_step", 10),
    };
}

void parse_inputs(const toml::table& follows, VariantStrokeBlock& block) {
    allow_only(follows, {"size", "angle", "scatter", "grain", "opacity", "colour", "pick_up", "carry_over"});
    block.size_input = input_of(follows, "size");
    block.angle_input = input_of(follows, "angle");
    block.scatter_input = input_of(follows, "scatter");
    block.strength_a_input = input_of(follows, "grain");
    block.strength_b_input = input_of(follows, "opacity");
    block.colour_input = input_of(follows, "colour");
    block.pick_up_input = input_of(follows, "pick_up");
    block.carry_over_input = input_of(follows, "carry_over");
}

// The presence of the table turns the option on, with no key of its own. Only count has no
// fallback.
void parse_bristles(const toml::table& bristles, VariantStrokeBlock& block) {
    allow_only(bristles, {"count", "spread", "contact", "rotation", "shading", "splay"});
    block.set_option(StrokeOption::bristles, true);
    block.set_option(StrokeOption::contact_shading, value_or(bristles, "shading", false));
    block.bristle_count = required<int>(bristles, "count");
    block.bristle_spread = fixed_or(bristles, "spread", 1);
    block.bristle_contact_angle = degrees_or(bristles, "contact", 180);
    block.bristle_rotation = fixed_or(bristles, "rotation", 0);
    block.bristle_width_follows_pressure = value_or(bristles, "splay", false);
}

VariantStrokeBlock parse_stroke_block(const toml::table& table) {
    // wet is derived from the method rather than read, so a source cannot make the two disagree.
    // The presence of copies, not its value, sets record_then_scatter.
    VariantStrokeBlock block{
        .method = method_of(table),
        .wet = walker_of(method_of(table)) == Walker::wet,
        .strength_a = fixed_or(table, "grain", 1),
        .strength_b = fixed_or(table, "opacity", 1),
        .spacing = fixed_or(table, "spacing", 0.2),
        .min_spacing = fixed_or(table, "min_spacing", 0.5),
        .scatter = fixed_or(table, "scatter", 0),
        .carry_over = share_of(table, "carry_over"),
        .pick_up = share_of(table, "pick_up"),
        .clone_colour = value_or(table, "clone_colour", false),
        .clone_jitter = value_or(table, "clone_jitter", 0),
        .record_then_scatter = table.contains("copies"),
        .bristle_count = value_or(table, "copies", 10),
        .wet_setting = fixed_or(table, "wet_fringe", 0.5),
        .diffusion_radius = value_or(table, "diffusion", 0),
    };
    block.set_option(StrokeOption::random_grain, value_or(table, "random_grain", false));
    block.set_variability(
        {fixed_or(table, "vary_hue", 0), fixed_or(table, "vary_saturation", 0), fixed_or(table, "vary_lightness", 0)});
    if (table.contains("follows")) parse_inputs(table_of(required(table, "follows")), block);
    // Bristles share bristle_count with copies and are read later, so their count wins: copies = 4
    // with count = 20 leaves 20.
    if (table.contains("bristles")) parse_bristles(table_of(required(table, "bristles")), block);
    return block;
}

BrushVariant parse_variant(const toml::table& table) {
    allow_only(
        table,
        {"name",        "method",      "dab",          "size",     "min_size",        "size_step",      "one_pixel",
         "angle",       "angle_range", "angle_step",   "squeeze",  "grain",           "opacity",        "spacing",
         "min_spacing", "scatter",     "carry_over",   "pick_up",  "clone_colour",    "clone_jitter",   "copies",
         "wet_fringe",  "diffusion",   "random_grain", "vary_hue", "vary_saturation", "vary_lightness", "follows",
         "bristles"});
    BrushVariant variant{parse_dab_block(table), parse_stroke_block(table)};
    variant.name = required<std::string>(table, "name");
    // Needs the parsed stroke, and must come before the copy below, or the comparison would find a
    // difference that limiting did not make.
    variant.colour_squares[0].variability = variant.stroke.variability();

    // The check limits a copy and compares. A value within its range comes back unchanged; one
    // that limiting moves makes the two differ, and the source is refused instead of altered. The
    // ranges themselves stay in limit_to_controls.
    BrushVariant limited = variant;
    limit_to_controls(limited.dab);
    limit_to_controls(limited.stroke);
    if (limited != variant) throw SourceError(table, "a value is outside the range of its slider");
    return variant;
}

BrushSource parse_brush(const toml::table& table) {
    allow_only(table, {"name", "backdrop", "sample_colours", "variant"});
    BrushSource brush{required<std::string>(table, "name"),
                      Backdrop{choice_of(table, "backdrop", {"paper", "stripes", "tracing"})}};
    // paint_icon takes colours 0 and 1 without a check, so two are asked for here. The number of
    // variants is not tested; paint_icon reaches the first two with at(), which throws if there
    // are fewer.
    for (const int colour : numbers_of(required(table, "sample_colours"), 2)) brush.sample_colours.push_back(colour);
    for (const toml::node& variant : array_of(required(table, "variant"))) {
        brush.variants.push_back(parse_variant(table_of(variant)));
    }
    return brush;
}

}  // namespace

std::vector<BrushSource> read_brush_sources(const Path& sources) {
    std::vector<BrushSource> brushes;
    // The order of the files becomes the order of the list, from which pack_brushes numbers the
    // brushes.
    for (const Path& file : source_files(sources / "libraries/brushes"))
        brushes.push_back(parse_brush(read_source(file)));
    return brushes;
}

}  // namespace velloro

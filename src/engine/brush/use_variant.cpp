/*
 * Copies a stored variant into the current dab and stroke blocks, the dab block first, since the
 * stroke block takes its direction from that block's start angle, and goes on to the stroke block
 * even when the dabs could not be built.
 */
#include "engine/brush/use_variant.h"

#include "engine/brush/dab_set.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/wet_layer.h"

namespace velloro {

Result<> use_variant(const BrushVariant& variant) {
    current_variant_dab_block() = variant.dab;
    current_variant_dab_block().dab_flags &= ~DabFlag::packed;
    const Result<> built = build_dab_set();

    VariantStrokeBlock stroke = variant.stroke;
    if (stroke.version < VariantStrokeBlock::current_version) {  // there was one strength then
        stroke.strength_b = stroke.strength_a;
        stroke.strength_b_input = stroke.strength_a_input;
    }
    stroke.set_variability(variant.colour_squares[0].variability);
    use_stroke_block(stroke);
    return built;
}

void use_stroke_block(const VariantStrokeBlock& stored) {
    VariantStrokeBlock& block = current_variant_stroke_block();
    block = stored;
    // Comes before the wet setting is passed on below, so that the wet curve gets a value within
    // its range.
    limit_to_controls(block);
    block.direction_x = fixed_cos(current_variant_dab_block().start_angle);
    block.direction_y = fixed_sin(current_variant_dab_block().start_angle);
    select_paint_method_routines();
    if (block.wet) wet_curve_setting() = block.wet_setting;
}

}  // namespace velloro

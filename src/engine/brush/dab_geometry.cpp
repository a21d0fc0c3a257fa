/*
 * Presents the dab's smallest and largest radius as a middle size and a spread on a logarithmic
 * scale, and keeps the values derived from its angle up to date. The variant's block holds the
 * radii; the logarithms are kept here beside them and worked out again when the block's radii no
 * longer match.
 */
#include "engine/brush/dab_geometry.h"

namespace velloro {
namespace {

// Kept with the radii that they stand for: the way there and back is not exact, and one must not move the other.
struct LogSizes {
    Fixed log_size = 0;
    Fixed log_spread = 0;
    Fixed min_size = 0;
    Fixed max_size = 0;
};

LogSizes known;

const LogSizes& log_sizes() {
    const VariantDabBlock& block = current_variant_dab_block();
    if (block.min_size != known.min_size || block.max_size != known.max_size) {
        const Fixed log_min = fixed_ln(BrushRange::size.limit(block.min_size));
        const Fixed log_max = fixed_ln(BrushRange::size.limit(block.max_size));
        // Radii of 4 and 16 give a middle of ln 8 and a spread of ln 2: 8 times or divided by 2.
        const Fixed middle = (log_min + log_max) / 2;
        known = {BrushRange::log_size.limit(middle), BrushRange::log_spread.limit(log_max - middle), block.min_size,
                 block.max_size};
    }
    return known;
}

void dab_size_changed(Fixed log_size, Fixed log_spread) {
    VariantDabBlock& block = current_variant_dab_block();
    block.min_size = BrushRange::size.limit(fixed_exp(log_size - log_spread));
    block.max_size = BrushRange::size.limit(fixed_exp(log_size + log_spread));
    // Keeps the logarithms as they were set, even where the radii were limited, so that changing
    // the size leaves the spread alone and the other way round.
    known = {log_size, log_spread, block.min_size, block.max_size};
}

}  // namespace

Fixed dab_log_size() { return log_sizes().log_size; }
Fixed dab_log_spread() { return log_sizes().log_spread; }

void set_dab_log_size(Fixed log_size) { dab_size_changed(BrushRange::log_size.limit(log_size), dab_log_spread()); }

void set_dab_log_spread(Fixed log_spread) {
    dab_size_changed(dab_log_size(), BrushRange::log_spread.limit(log_spread));
}

void set_dab_start_angle(Fixed radians) {
    current_variant_dab_block().start_angle = BrushRange::angle.limit(radians);
    dab_angle_changed();
}

void select_dab_type(DabType type) {
    // Any other type is ignored and the old one stays.
    if (type >= DabType::pointed && type <= DabType::flat) current_variant_dab_block().dab_type = type;
}

// To be called after each change of start_angle or squeeze, since the matrix and the direction are
// copies worked out from them.
void dab_angle_changed() {
    VariantDabBlock& block = current_variant_dab_block();
    block.inverse_matrix = inverse_dab_matrix(block.start_angle, block.squeeze);
    current_variant_stroke_block().direction_x = fixed_cos(block.start_angle);
    current_variant_stroke_block().direction_y = fixed_sin(block.start_angle);
}

}  // namespace velloro

/*
 * Builds and holds the dabs that strokes pick from. build_dab_set limits the current block, drops
 * the old set, lets make_dab_set build a new one and installs it. make_dab_set lists the sizes and
 * angles, claims the estimated memory, and only then fills the entries. The installed set is
 * shared state, and its copy of the block is what later shows whether the geometry has moved on.
 */
#include "engine/brush/dab_set.h"

#include <numbers>

#include "engine/image/tile_pool.h"
#include "resources/common.h"

namespace velloro {
namespace {

constexpr Fixed least_angle_step = 2288;  // two degrees

DabSet installed;

std::vector<Fixed> dab_sizes(const VariantDabBlock& block) {
    const Fixed span = fixed_ln(block.max_size) - fixed_ln(block.min_size);
    // Rounded to whole intervals, and the ratio is then adjusted to end at the largest size: from
    // 2 to 16 with ratio 3 there are two intervals, giving 2, 5.66 and 16. With no interval only
    // the smallest size is made, and the loop's division is never reached.
    const int intervals = fixed_round(FixDiv(span, fixed_ln(block.size_step_ratio)));
    std::vector<Fixed> sizes{block.min_size};
    for (int i = 0; i < intervals; ++i) {
        sizes.push_back(BrushRange::size.limit(FixMul(sizes.back(), fixed_exp(span / intervals))));
    }
    return sizes;
}

std::vector<Fixed> dab_angles(const VariantDabBlock& block) {
    // Both ends of the range get an angle, so there is one more angle than intervals. A range of 0
    // leaves just the start angle.
    const int intervals = fixed_round(FixDiv(block.angle_range, std::max(block.angle_step, least_angle_step)));
    std::vector<Fixed> angles{block.start_angle};
    for (int i = 0; i < intervals; ++i) angles.push_back(angles.back() + block.angle_range / intervals);
    return angles;
}

// The smaller a dab, the more it shows where in a pixel it lies.
int phase_count_for(Fixed size) {
    if (size < to_fixed(2)) return 8;
    if (size < to_fixed(10)) return 4;
    return size < to_fixed(30) ? 2 : 1;
}

// Asked before building, so that a set too large is refused at once.
int64_t estimate_entry_bytes(Fixed size, const VariantDabBlock& block) {
    constexpr int mask_overhead = 128, row_overhead = 2 * DabMask::padding;
    const double radius = block.one_pixel() ? 0 : fixed_to_real(size);
    const double area = std::numbers::pi * radius * radius * fixed_to_real(block.squeeze);
    const int phases = phase_count_for(size);
    // One mask for each pair of x and y phases. Size 5 unsqueezed: 128 + 78 + 14 rows of 16 is 430
    // bytes, times 4 x 4 phases is 6880.
    return static_cast<int64_t>(mask_overhead + area + (2 * radius + 4) * row_overhead) * phases * phases;
}

// The block must already carry the angle count and the matrices of this angle.
DabEntry build_dab(Fixed size, Fixed angle, const VariantDabBlock& block) {
    DabEntry entry{.size = size, .phase_count = phase_count_for(size)};
    if (block.angle_steps > 1) entry.matrix = block.forward_matrix;
    const DabProfileTable profile =
        block.dab_type == DabType::watercolour ? make_dab_profile_table(size) : DabProfileTable{};
    // Phase counts are powers of two, so the step is exact and the loops run phase_count times. A
    // third would round down and let in a fourth pass.
    const Fixed step = FixRatio(1, entry.phase_count);
    // y outside and x inside gives the order in which masks are indexed.
    for (Fixed y = 0; y < fixed_one; y += step) {
        for (Fixed x = 0; x < fixed_one; x += step) {
            entry.masks.push_back(build_dab_mask(size, angle, {x, y}, block, profile));
        }
    }
    return entry;
}

}  // namespace

std::optional<DabSet> make_dab_set(const VariantDabBlock& block) {
    const std::vector<Fixed> sizes = dab_sizes(block), angles = dab_angles(block);
    DabSet set{block};
    VariantDabBlock& built = set.dab_built_copy;
    // Set before the building, as build_dab reads angle_steps to decide whether an entry needs its
    // matrix.
    built.size_steps = static_cast<int>(sizes.size());
    built.angle_steps = static_cast<int>(angles.size());
    built.dab_count = built.size_steps * built.angle_steps;

    int64_t bytes = 0;
    for (const Fixed size : sizes) bytes += estimate_entry_bytes(size, block) * built.angle_steps;
    std::optional<MemoryClaim> claim = claim_memory(bytes);
    if (!claim) return std::nullopt;
    // The claim travels with the set, so the memory stays accounted for as long as the dabs exist.
    set.claim = std::move(*claim);

    // Angles outside and sizes inside: DabSet::entry() computes its index from this order. The
    // block copy keeps the matrices of the last angle.
    for (const Fixed angle : angles) {
        built.inverse_matrix = inverse_dab_matrix(angle, block.squeeze);
        built.forward_matrix = forward_dab_matrix(angle, block.squeeze);
        for (const Fixed size : sizes) set.entries.push_back(build_dab(size, angle, built));
    }
    return set;
}

const DabSet& current_dab_set() { return installed; }

void install_dab_set(DabSet set) {
    // Gives the current block the counts and matrices of the build. It must be copied before the
    // set is moved away.
    current_variant_dab_block() = set.dab_built_copy;
    installed = std::move(set);
}

Result<> build_dab_set() {
    limit_to_controls(current_variant_dab_block());
    // Releases the old set's claim first, so that old and new need not fit in the budget together.
    installed = {};
    std::optional<DabSet> set = make_dab_set(current_variant_dab_block());
    if (!set) return Message::out_of_memory;
    install_dab_set(std::move(*set));
    return {};
}

bool dab_set_is_stale() {
    return installed.entries.empty() || !same_geometry(current_variant_dab_block(), installed.dab_built_copy);
}

Rect get_dab_set_extent() {
    Rect extent;
    for (const DabEntry& entry : installed.entries) {
        // Takes whole grids, including their uncovered margins, so the result may be larger than
        // the paint.
        for (const DabMask& mask : entry.masks) extent = extent.unite(mask.rect_at({}));
    }
    return extent;
}

}  // namespace velloro

/*
 * Compares single pixels of computed dab images with expected levels, from 0 in the core to 255
 * outside, and checks that changing a dab's log size keeps its log spread.
 */
#include "engine/brush/dab_image.h"

#include <gtest/gtest.h>

#include "engine/brush/dab_geometry.h"

namespace velloro {
namespace {

int level_at(const VariantDabBlock& block, int dx, int dy, int side = 101) {
    return blue_of(compute_dab_image(block, side, side).at(side / 2 + dx, side / 2 + dy));
}

TEST(DabImage, ARoundDabHasACoreABandAndSoftRims) {
    const VariantDabBlock one_size{.min_size = to_fixed(10), .max_size = to_fixed(10)};
    EXPECT_EQ(level_at(one_size, 9, 0), 0);
    EXPECT_EQ(level_at(one_size, 0, -10), 127);  // 100 lies halfway from 90 to 110
    EXPECT_EQ(level_at(one_size, 11, 0), 255);

    const VariantDabBlock range{.min_size = to_fixed(10), .max_size = to_fixed(20)};
    // Each rim is about halfway at its own size: 63 between 0 and 127, 191 between 128 and 255.
    for (const auto& [distance, level] : {std::pair{9, 0}, {10, 63}, {15, 128}, {20, 191}, {21, 255}}) {
        EXPECT_EQ(level_at(range, distance, 0), level) << distance;
    }
}

TEST(DabImage, TheLargestDabsDoNotOverflow) {
    // Squares get large here: 195 gives 38025, more than a signed 16-bit whole part holds.
    const VariantDabBlock block{.min_size = to_fixed(190), .max_size = to_fixed(403)};
    EXPECT_EQ(level_at(block, 185, 0, 401), 0);
    EXPECT_EQ(level_at(block, 195, 0, 401), 128);
}

TEST(DabImage, ASqueezedDabLiesAlongItsAngle) {
    VariantDabBlock block{.min_size = to_fixed(20), .max_size = to_fixed(20), .squeeze = fixed_one / 4};
    EXPECT_EQ(level_at(block, 19, 0), 0);
    // A quarter of 20 leaves 5 across the dab, so the rim lies there.
    EXPECT_EQ(level_at(block, 0, 5), 128);
    EXPECT_EQ(level_at(block, 0, 6), 255);

    block.start_angle = half_turn / 4;
    EXPECT_EQ(level_at(block, 10, -10), 0);
    EXPECT_EQ(level_at(block, 10, 10), 255);

    block.dab_flags = DabFlag::one_pixel;
    EXPECT_EQ(level_at(block, 0, 0), 0);
    EXPECT_EQ(level_at(block, 1, -1), 255);
}

TEST(DabGeometry, SizeAndSpreadFollowTheVariantAndLeaveEachOtherAlone) {
    VariantDabBlock& block = current_variant_dab_block();
    block = {.min_size = to_fixed(2), .max_size = to_fixed(8)};
    EXPECT_NEAR(fixed_to_real(dab_log_size()), 1.386, 0.002);  // ln 4
    const Fixed spread = dab_log_spread();

    for (Fixed size = 0; size < to_fixed(7); size += fixed_one / 20) set_dab_log_size(size);
    EXPECT_EQ(dab_log_spread(), spread);
    // The loop runs to nearly 7, but the size stops at 5. The sizes 2 and 8 are half and twice 4,
    // and stay half and twice e^5, or 148.4.
    EXPECT_NEAR(fixed_to_real(block.min_size), 74.2, 0.3);  // e^5 / 2
    EXPECT_NEAR(fixed_to_real(block.max_size), 296.8, 1);
}

}  // namespace
}  // namespace velloro

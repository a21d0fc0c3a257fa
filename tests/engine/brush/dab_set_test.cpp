/*
 * Builds dab sets from variant blocks and checks their sizes, phases and angles, then the coverage
 * of single mask pixels against formulas. It also follows when the current set counts as stale,
 * and how a build fails for want of memory. The packed form is tested at fixed byte offsets, by a
 * round trip, and with damaged and shortened blocks that have to be refused.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/libraries/packed_dab_set.h"
#include "resources/common.h"
#include "support/brushes.h"

namespace velloro {
namespace {

DabSet dabs_of(double min_size, double max_size, double ratio, VariantDabBlock block = {}) {
    block.min_size = real_to_fixed(min_size);
    block.max_size = real_to_fixed(max_size);
    block.size_step_ratio = real_to_fixed(ratio);
    return make_dab_set(block).value();
}

int coverage_at(const DabMask& mask, int dx, int dy) {
    // A row stores only the columns from first to end, so a pixel beside them counts as 0.
    const DabMask::Row row = mask.row(mask.centre().v + dy);
    const int column = mask.centre().h + dx;
    return column >= row.first && column < row.end() ? row.coverage[column - row.first] : 0;
}

TEST(DabSet, HasItsSizesAnglesAndPhases) {
    const DabSet set = dabs_of(3, 24, 2);
    ASSERT_EQ(set.size_steps(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fixed_to_real(set.entries[i].size), 3 << i, 0.02);
        // Phases go both ways: 3 and 6 have four each way, so 16 masks, while 12 and 24 have two,
        // so 4.
        EXPECT_EQ(set.entries[i].masks.size(), i < 2 ? 16 : 4);
    }
    for (const auto& [size, phases] : {std::pair{1.99, 8}, {2.0, 4}, {10.0, 2}, {29.99, 2}, {30.0, 1}}) {
        EXPECT_EQ(dabs_of(size, size, 2).entries.at(0).phase_count, phases);
    }
    EXPECT_EQ(dabs_of(2, 2, 2, {.angle_range = half_turn, .angle_step = 655}).angle_steps(), 91);

    // Counts that round to nothing.
    EXPECT_EQ(dabs_of(4, 5, 2, {.angle_range = 1000, .angle_step = fixed_one}).entries.size(), 1);
}

TEST(DabSet, CoverageFollowsTheTypeTheSqueezeAndThePhase) {
    // Each gives the coverage, as a share of 255, at d from 0 in the centre to 1 at the rim. The
    // flat one is full up to 7/8.
    const std::pair<DabType, double (*)(double)> profiles[] = {
        {DabType::pointed, [](double d) { return (1 - d) * (1 - d); }},
        {DabType::soft, [](double d) { return 2 * d * d * d - 3 * d * d + 1; }},
        {DabType::linear, [](double d) { return 1 - d; }},
        {DabType::dome, [](double d) { return 1 - d * d; }},
        {DabType::flat, [](double d) { return std::min(1.0, (1 - d) * 8); }},
    };
    constexpr double angle = 0.5;
    for (const auto& [type, profile] : profiles) {
        const DabSet set =
            dabs_of(8, 8, 2, {.start_angle = real_to_fixed(angle), .squeeze = fixed_half, .dab_type = type});
        // Size 8 has four phases each way, stored row by row, so row 2 and column 1 make index 9.
        const DabMask& mask = set.entries[0].masks[4 * 2 + 1];  // a quarter to the right, a half down
        ASSERT_EQ(mask.rect_at({}), (Rect{-10, -10, 10, 10}));
        for (int i = 0; i < 400; ++i) {
            const int dx = i % 20 - 10, dy = i / 20 - 10;
            // The phase is taken off, the size scaled to 1, the angle turned back and the squeezed
            // axis doubled, which makes the dab a unit circle.
            const double x = (dx - 0.25) / 8, y = (dy - 0.5) / 8, c = std::cos(angle), s = std::sin(angle);
            const double d = std::hypot(c * x - s * y, 2 * (s * x + c * y));
            EXPECT_NEAR(coverage_at(mask, dx, dy), d < 1 ? 255 * profile(d) : 0, 1.2);
        }
    }
}

TEST(DabSet, WatercolourHasAnEvenEdgeAFullRimAndAThinMiddle) {
    const DabSet set = dabs_of(10.53, 10.53, 2, {.dab_type = DabType::watercolour});
    const DabMask& mask = set.entries[0].masks[0];
    EXPECT_EQ(coverage_at(mask, 10, 0), 82);
    EXPECT_EQ(coverage_at(mask, 9, 0), 255);
    EXPECT_EQ(coverage_at(mask, 6, 0), 65);
}

TEST(DabSet, GoesStaleSurvivesWildValuesAndRespectsTheBudget) {
    use_test_brush(2, 4);
    EXPECT_FALSE(dab_set_is_stale());
    VariantDabBlock& block = current_variant_dab_block();
    block = {.min_size = -5, .max_size = fixed_min, .size_step_ratio = 0, .squeeze = 0, .angle_range = -7};
    EXPECT_TRUE(dab_set_is_stale());
    EXPECT_TRUE(build_dab_set());
    EXPECT_FALSE(dab_set_is_stale());

    set_memory_budget(64 << 20);
    block = {.min_size = to_fixed(50), .max_size = fixed_max, .angle_range = half_turn};
    EXPECT_EQ(build_dab_set().failure().message, Message::out_of_memory);
    EXPECT_TRUE(dab_set_is_stale());
}

TEST(PackedDabSet, HasItsLayout) {
    const DabSet set = dabs_of(30, 30, 2, {.dab_flags = DabFlag::one_pixel});
    const Bytes block = pack_brush_dab_set(set, {.hue_variability = 77}, "Pin");
    ASSERT_EQ(block.size(), 850);
    // Offsets and 16-bit words, low byte first. At 452 the name starts with its length, 3, and
    // then P; at 516 a table of one 4-byte offset leads to the entry at 520.
    const std::pair<size_t, int> words[] = {
        {0, 3},     {56, 1},   {58, 516},  {114, 3},   {230, 77},  {452, 3 | 'P' << 8},
        {516, 520}, {542, 1},  {544, 800}, {800, 804}, {804, 1},   {830, 38},
        {834, 1},   {836, 46}, {842, 8},   {846, 1},   {848, 255},
    };
    for (const auto& [offset, value] : words) EXPECT_EQ(block[offset] | block[offset + 1] << 8, value) << offset;
}

TEST(PackedDabSet, ComesBackAcrossSegmentsAndRefusesDamage) {
    const DabSet set = dabs_of(9, 140, 2, {.squeeze = 50000, .angle_range = fixed_one, .angle_step = fixed_one});
    const Bytes block = pack_brush_dab_set(set, {.method = 9}, "");
    ASSERT_GT(block.size(), 2 * 65536);
    const std::optional<PackedDabSet> unpacked = unpack_brush_dab_set(block);
    ASSERT_TRUE(unpacked);
    EXPECT_TRUE(unpacked->dabs.entries == set.entries);
    EXPECT_EQ(unpacked->dabs.dab_built_copy, set.dab_built_copy);
    EXPECT_EQ(unpacked->stroke.method, 9);

    // The packed flag, the count, the size steps, an entry's offset, its phases, its slot, its mask's columns.
    const size_t entry = 516 + 4 * set.entries.size();
    // Each round damages one byte of a fresh copy, so every field has to be caught by itself.
    for (const size_t offset : {size_t{0}, size_t{56}, size_t{62}, size_t{518}, entry + 22, entry + 26, entry + 346}) {
        Bytes damaged = block;
        damaged[offset] = 13;
        EXPECT_FALSE(unpack_brush_dab_set(damaged)) << offset;
    }
    EXPECT_FALSE(unpack_brush_dab_set(ByteSpan(block).first(block.size() - 100)));
}

}  // namespace
}  // namespace velloro

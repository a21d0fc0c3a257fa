/*
 * Pins down the exact results of the number routines: fixed point, random numbers, colours,
 * sorting and the memory budget. Many expected values are bit patterns, because rounding,
 * truncation and saturation are part of what callers get; a more accurate routine would fail here
 * too. Where only closeness matters, the results are compared with the real functions within a
 * tolerance. The random sequence and the memory budget are shared state that the tests set for
 * themselves where exact values depend on them.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

#include "base/density.h"
#include "base/fixed.h"
#include "base/memory.h"
#include "base/random.h"
#include "base/sort.h"

namespace velloro {
namespace {

TEST(Fixed, ToolboxRoundsAndOursTruncates) {
    // 3 times a half is 1.5 in raw units: FixMul rounds it to 2 and fix_mul cuts it to 1.
    EXPECT_EQ(FixMul(3, fixed_half), 2);
    EXPECT_EQ(fix_mul(3, fixed_half), 1);
    // Two thirds of 65536 is 43690.67, so FixDiv rounds up to 0xAAAB, away from zero for the
    // negative case too, while FixRatio truncates to 0xAAAA.
    EXPECT_EQ(FixDiv(to_fixed(2), to_fixed(3)), 0xAAAB);
    EXPECT_EQ(FixDiv(to_fixed(-2), to_fixed(3)), -0xAAAB);
    EXPECT_EQ(FixRatio(to_fixed(2), to_fixed(3)), 0xAAAA);
    // One is 0x40000000 here, so this is the root of a quarter. The next argument is 2.0 and must
    // be read as unsigned, since its top bit is set.
    EXPECT_EQ(frac_sqrt(0x10000000), 0x20000000);
    EXPECT_EQ(frac_sqrt(0x80000000), 0x5A82799A);
}

TEST(Fixed, DivisionSaturates) {
    EXPECT_EQ(FixDiv(fixed_one, 0), fixed_max);
    EXPECT_EQ(FixDiv(to_fixed(-30000), 1), fixed_min);
    EXPECT_EQ(FixRatio(-1, 0), fixed_min);
    // The quotient 2.0 would be 0x80000000 with 30 fraction bits, one more than the largest signed
    // value.
    EXPECT_EQ(FracDiv(to_fixed(2), fixed_one), fixed_max);
}

TEST(Fixed, PolynomialsFollowTheRealFunctions) {
    for (const double x : {0.01, 0.3, 1.0, 2.5, 100.0, 256.0, 20000.0}) {
        EXPECT_NEAR(fixed_to_real(fixed_ln(real_to_fixed(x))), std::log(x), 1e-3) << x;
        for (const double power : {-1.5, 0.25, 1.0}) {
            const double expected = std::pow(x, power);
            const Fixed result = fixed_pow(real_to_fixed(x), real_to_fixed(power));
            // The absolute part is for tiny results: 20000 to the -1.5 is about 3.5e-7, far below
            // the Fixed step of 1/65536.
            EXPECT_NEAR(fixed_to_real(result), expected, expected * 2e-3 + 1e-4) << x << " to the " << power;
        }
    }
    EXPECT_NEAR(fixed_to_real(fixed_exp(to_fixed(3))), std::exp(3), 0.01);
    EXPECT_NEAR(fixed_hypot(to_fixed(3), to_fixed(-4)), to_fixed(5), 1);
    EXPECT_NEAR(fixed_hypot(fixed_one, fixed_one), real_to_fixed(std::sqrt(2)), 1);
}

TEST(Fixed, PolynomialsAtTheirLimits) {
    // The approximation gives 65531 and not 65536 for the power 0. The exact value is pinned, so a
    // change of coefficients shows here.
    EXPECT_EQ(fixed_exp(0), 0xFFFB);
    EXPECT_EQ(fixed_exp(to_fixed(11)), fixed_max);
    EXPECT_EQ(fixed_exp(to_fixed(-12)), 0);
    EXPECT_EQ(fixed_ln(0), fixed_min);
    // A raw base of 20 gives 0 although its true root is near 0.017; 21 already gives a positive
    // result.
    EXPECT_EQ(fixed_pow(20, fixed_half), 0);
    EXPECT_GT(fixed_pow(21, fixed_half), 0);
    EXPECT_EQ(fixed_pow(FixRatio(1, 255), to_fixed(4)), 0);
    EXPECT_EQ(fixed_pow(FixRatio(1, 255), to_fixed(-4)), fixed_max);
    EXPECT_EQ(fixed_hypot(0, 0), 0);
}

TEST(Random, IsTheMinimalStandardSequence) {
    seed_random(1);
    // Runs 9999 steps, so that random16 below takes the 10000th, the one the check value belongs
    // to. It returns the top 16 of the 31 bits, hence the shift by 15.
    for (int i = 1; i < 10000; ++i) {
        next_random();
        Random();  // must not disturb it
    }
    EXPECT_EQ(random16(), 1043618065 >> 15);  // Park and Miller's check value
}

TEST(Colour, ThroughHslAndBack) {
    // Alpha is the highest byte of a pixel but the lowest of an HSL value: 0x12 moves to the end
    // and back. The way back is not exact, as red 0xFF0000 returns as 0xFF0101.
    const struct {
        Pixel pixel;
        HslValue hsl;
        Pixel back;
    } cases[] = {
        {0x12FF0000, 0x55FF8012, 0x12FF0101}, {0x00FF00, 0xABFF8000, 0x01FF01}, {0x0000FF, 0x00FF8000, 0x0101FF},
        {0xFF00FF, 0x2BFF8000, 0xFF01FB},     {0xFFFF00, 0x7FFF8000, 0xFFFB01}, {0xFFFFFF, 0x0000FF00, 0xFFFFFF},
        {0x808080, 0x00008000, 0x808080},     {0x7F3F1F, 0x639B4F00, 0x7E3E20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rgb_to_hsl(c.pixel), c.hsl);
        EXPECT_EQ(hsl_to_rgb(c.hsl), c.back);
    }
}

TEST(Colour, BlendsReachBothEnds) {
    // The result of blend_rgb has a zero alpha byte even though both inputs are opaque; blend_argb
    // below blends all four bytes.
    EXPECT_EQ(blend_rgb(0xFF102030, 0xFFF0E0D0, 0), 0x102030u);
    EXPECT_EQ(blend_rgb(0xFF102030, 0xFFF0E0D0, 65535), 0xF0E0D0u);
    EXPECT_EQ(blend_argb(0, 0xFFFFFFFF, 32768), 0x80808080u);
}

TEST(Colour, DensityTablesSurvivePackingAndLoading) {
    const DensityTables& tables = density_tables();
    EXPECT_EQ(std::accumulate(tables.dtab_offsets.begin(), tables.dtab_offsets.end(), 0), 108475);
    EXPECT_EQ(std::accumulate(tables.dtab_values.begin(), tables.dtab_values.end(), 0), 107901);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(tables.value_of(tables.dtab_offsets[c]), c);
    EXPECT_EQ(dtab_blend(tables, 0xFF336699, white_pixel, 65535), 0x336699u);
    EXPECT_EQ(dtab_blend_x8(tables, black_pixel, black_pixel, 65535), black_pixel);  // beyond the table's end
}

TEST(Sort, OrdersEveryLengthWithManyTies) {
    for (size_t count = 0; count < 200; ++count) {
        std::vector<int> numbers(count);
        for (int& number : numbers) number = random16() % 20;
        std::vector<int> expected = numbers;
        std::sort(expected.begin(), expected.end());
        // The callable says whether its first argument belongs after its second, so greater gives
        // ascending order, the opposite of what it does in std::sort.
        sort_far_array(std::span(numbers), std::greater());
        ASSERT_EQ(numbers, expected);
    }
}

// Worked by hand: the middle comes to place 1, the partition mirrors places 2 to 9, and the pivot goes to place 5.
TEST(Sort, LeavesEqualElementsInItsOwnOrder) {
    std::string letters = "abcdefghijk";
    sort_far_array(std::span(letters), [](char, char) { return false; });
    // f changes places with b, giving afcdebghijk; mirroring gives afjihgbedck; then f changes
    // places with g. The five letters on either side stay as they are.
    EXPECT_EQ(letters, "agjihfbedck");
}

TEST(Memory, ClaimsCountAgainstTheBudget) {
    set_memory_budget(1000);
    {
        const auto claim = MemoryClaim::make(600);
        EXPECT_EQ(FreeMem(), 400);
        // Only 400 is left, so 401 is refused. The full 1000 after the block shows that the
        // refused claim took nothing and the first gave its share back.
        EXPECT_FALSE(MemoryClaim::make(401));
    }
    EXPECT_EQ(FreeMem(), 1000);
}

}  // namespace
}  // namespace velloro

/*
 * Checks the pen's pressure table and tilt lookup by calling them directly, without running the
 * application, against values worked out by hand.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "app/brush/pen_tables.h"

namespace velloro {
namespace {

TEST(PenTables, PressureRisesFromTheThresholdAndStaysWithinItsRange) {
    const std::vector<Fixed> table = build_pressure_table(1024, 2, {});
    ASSERT_EQ(table.size(), 1025);
    EXPECT_EQ(table[2], 0);
    // Entry 513 is half way from the threshold: (513 - 2) / (1024 - 2) = 0.5. With a scale of one
    // half it already reaches full pressure.
    EXPECT_NEAR(fixed_to_real(table[513]), std::pow(0.5, 1.42), 0.001);
    EXPECT_EQ(table[1024], fixed_one);
    EXPECT_EQ(build_pressure_table(1024, 2, {.pressure_scale = fixed_half})[513], fixed_one);
    EXPECT_EQ(std::ranges::max(build_pressure_table(1024, 2, {.pressure_exponent = to_fixed(-4)})), fixed_one);
    EXPECT_EQ(build_pressure_table(0, 2, {})[0], fixed_one);
}

TEST(PenTables, TiltAndBearingComeInTwoHundredAndFiftySixths) {
    const struct {
        int x, y;
        double tilt, bearing;
    } cases[] = {
        {0, 0, 0, 0}, {7, 0, 17, 0}, {0, 7, 17, 63}, {0, -14, 34, 191}, {70, -1, 170, 255.3}, {900, 900, 255, 31},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(lookup_tilt(c.x, c.y).tilt / 256.0, c.tilt, 1) << c.x << ", " << c.y;
        EXPECT_NEAR(lookup_tilt(c.x, c.y).bearing / 256.0, c.bearing, 1) << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace velloro

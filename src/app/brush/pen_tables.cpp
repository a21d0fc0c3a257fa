/*
 * Turns the raw numbers of a tablet into the pressure and tilt that strokes use. Pressure becomes
 * a table with an entry for each level, built once per drag. Tilt is worked out at the four grid
 * points around a reading and interpolated, first along each column and then between the two.
 */
#include "app/brush/pen_tables.h"

#include <cmath>
#include <numbers>

#include "base/pixel.h"

namespace velloro {
namespace {

constexpr int raw_per_grid_step = 7;

// Tilt is known at every five degrees, and interpolated between.
struct GridPlace {
    int step;
    Fixed fraction;
};

GridPlace grid_place(int raw) {
    constexpr int largest_raw = 100, steps_each_way = 15;
    // The offset keeps the dividend positive, so that the division rounds down for negative tilts
    // too: -3 becomes 102, which gives step -1 and a fraction of 4/7.
    const int from_first = std::clamp(raw, -largest_raw, largest_raw) + steps_each_way * raw_per_grid_step;
    return {from_first / raw_per_grid_step - steps_each_way,
            FixRatio(from_first % raw_per_grid_step, raw_per_grid_step)};
}

// Both as whole 255ths.
PenTilt tilt_at(int column, int row) {
    using std::numbers::pi;
    const double x = column * pi / 36, y = row * pi / 36;
    const double bearing = std::atan2(y, x) + (row < 0 ? 2 * pi : 0);
    const auto to_byte = [](double value) { return to_fixed(clamp_byte(static_cast<int>(value))); };
    // Fifteen steps, or 75 degrees, make 255. Steeper diagonals are clamped to that.
    return {to_byte(std::hypot(x, y) * 12 * 255 / (5 * pi)), to_byte(bearing * 255 / (2 * pi))};
}

PenTilt between(PenTilt a, PenTilt b, Fixed fraction) {
    return {a.tilt + FixMul(b.tilt - a.tilt, fraction), a.bearing + FixMul(b.bearing - a.bearing, fraction)};
}

// The bearing comes round to 0 between two rows, never within one.
PenTilt tilt_in_column(int column, GridPlace y) {
    const PenTilt above = tilt_at(column, y.step);
    PenTilt below = tilt_at(column, y.step + 1);
    // Going from 241 to 0 would sweep back through the whole circle. With 256 in place of 0,
    // halfway is 248.5.
    if (below.bearing == 0 && above.bearing > to_fixed(128)) below.bearing = to_fixed(256);
    return between(above, below, y.fraction);
}

}  // namespace

std::vector<Fixed> build_pressure_table(int levels, int threshold, const PressureResponse& response) {
    // Two entries, so that raw 0 and 1 both press fully.
    if (levels <= 1) return {fixed_one, fixed_one};
    std::vector<Fixed> table(levels + 1);
    // Entries up to the threshold stay 0. With a threshold at or above the levels the loop doesn't
    // run, so the division below never has a divisor of 0.
    for (int raw = std::max(threshold + 1, 0); raw <= levels; ++raw) {
        // With 255 levels, a threshold of 55 and a scale of 1, raw 155 is a share of 0.5, which an
        // exponent of 2 makes 0.25.
        const Fixed share = FixDiv(FixRatio(raw - threshold, levels - threshold), response.pressure_scale);
        table[raw] = share >= fixed_one ? fixed_one : std::min(fixed_pow(share, response.pressure_exponent), fixed_one);
    }
    return table;
}

PenTilt lookup_tilt(int tilt_x, int tilt_y) {
    const GridPlace x = grid_place(tilt_x), y = grid_place(tilt_y);
    const PenTilt bytes = between(tilt_in_column(x.step, y), tilt_in_column(x.step + 1, y), x.fraction);
    // Shifting by 8 divides by 256: a bearing of 256 is exactly one turn, and the largest tilt is
    // 255/256.
    return {bytes.tilt >> 8, bytes.bearing >> 8};
}

}  // namespace velloro

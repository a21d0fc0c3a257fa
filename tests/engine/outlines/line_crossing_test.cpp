#include "engine/outlines/line_crossing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <utility>

namespace velloro {
namespace {

// The left edge's x less the right's on row y, times both heights, in plain 128 bits.
__int128 apart_on(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t y) {
    const int64_t dy_e = int64_t{b.y} - a.y, dy_f = int64_t{d.y} - c.y;
    const __int128 x_e = __int128{a.x} * dy_e + __int128{y - a.y} * (int64_t{b.x} - a.x);
    const __int128 x_f = __int128{c.x} * dy_f + __int128{y - c.y} * (int64_t{d.x} - c.x);
    return x_e * dy_f - x_f * dy_e;
}

// The row that the line finds for two edges between the rows `from` and `last`: the one the wide numbers find, and
// the first on which the left edge lies right of the other or on it, as plain 128-bit products say, or none where it
// lies left of it on `last`.
testing::AssertionResult finds_the_first_row(const LineEdge& e, const LineEdge& f, int64_t from, int64_t last,
                                             std::optional<int64_t>& row) {
    row = row_out_of_order(e, f, from, last, x_on_row(e, last) - x_on_row(f, last));
    const auto apart = [&](int64_t y) { return apart_on(e.top, e.bottom, f.top, f.bottom, y); };
    testing::AssertionResult failed = testing::AssertionFailure();
    failed << "rows " << from << " to " << last << ": (" << e.top.x << ", " << e.top.y << ") to (" << e.bottom.x << ", "
           << e.bottom.y << ") and (" << f.top.x << ", " << f.top.y << ") to (" << f.bottom.x << ", " << f.bottom.y
           << "), row " << (row ? std::to_string(*row) : "none") << ": ";
    if (row != wide_row_out_of_order(e, f, from, last)) return failed << "the wide numbers find another";
    if (row.has_value() != (apart(last) > 0)) return failed << "the products say otherwise on the last row";
    if (!row) return testing::AssertionSuccess();
    if (*row < from || *row > last) return failed << "beyond the rows";
    if (apart(*row) < 0) return failed << "still in order there";
    if (*row > from && apart(*row - 1) >= 0) return failed << "out of order on the row before";
    return testing::AssertionSuccess();
}

// Pairs of edges at every scale up to the whole fixed range: at random, along one slope, and through one point of the
// grid on a row, where the two lie no distance apart and the rounded x of each cannot tell their order. The row found
// in doubles is the one the wide numbers find, and the first from `from` on which the left edge lies right of the
// other or on it, as plain 128-bit products say.
TEST(LineCrossing, FindsTheFirstRowOutOfOrderAsTheExactProductsSayAtEveryScale) {
    std::mt19937 random(43);
    const auto uniform = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    const auto fixed = [](int64_t c) { return static_cast<Fixed>(std::clamp<int64_t>(c, INT32_MIN, INT32_MAX)); };
    int met = 0, ties = 0, crossed = 0;
    for (const int bits : {8, 16, 24, 29, 30, 31, 32}) {
        const int64_t reach = int64_t{1} << (bits - 1), about = std::max<int64_t>(INT32_MAX - reach, 0);
        for (int n = 0; n < 6000; ++n) {
            const int64_t cx = uniform(-about, about), cy = uniform(-about, about);
            FixedPoint a, b, c, d;
            if (n % 3 == 0) {  // through one point, with steps of every size
                const int64_t step = int64_t{1} << uniform(0, bits - 2), count = std::max<int64_t>(reach / step, 1);
                const auto through = [&](FixedPoint& top, FixedPoint& bottom) {
                    const int64_t u = uniform(-step, step), v = uniform(1, step);
                    const int64_t above = uniform(1, count), below = uniform(1, count);
                    top = {fixed(cx - above * u), fixed(cy - above * v)};
                    bottom = {fixed(cx + below * u), fixed(cy + below * v)};
                };
                through(a, b);
                through(c, d);
            } else {
                const auto point = [&] {
                    return FixedPoint{fixed(cx + uniform(-reach, reach)), fixed(cy + uniform(-reach, reach))};
                };
                a = point(), b = point(), c = point(), d = point();
                if (n % 3 == 1) d = {fixed(int64_t{c.x} + b.x - a.x), fixed(int64_t{c.y} + b.y - a.y)};  // one slope
                if (a.y > b.y) std::swap(a, b);
                if (c.y > d.y) std::swap(c, d);
            }
            const int64_t top = std::max(a.y, c.y), bottom = std::min(b.y, d.y);
            if (a.y == b.y || c.y == d.y || top > bottom) continue;
            // The rows of the line: the point met as `from` or `last` now and then.
            int64_t from = uniform(top, bottom), last = uniform(from, bottom);
            if (n % 3 == 0 && n % 2 == 0 && cy >= top && cy <= bottom) (n % 4 == 0 ? last : from) = cy;
            if (from > last) std::swap(from, last);
            const LineEdge e = {a, b, line_slope(a, b)}, f = {c, d, line_slope(c, d)};
            std::optional<int64_t> row;
            ASSERT_TRUE(finds_the_first_row(e, f, from, last, row)) << bits << " bits";
            ++met;
            ties += apart_on(a, b, c, d, last) == 0 || (row && apart_on(a, b, c, d, *row) == 0);
            crossed += row.has_value();
        }
    }
    EXPECT_GT(met, 30000);
    EXPECT_GT(crossed, 8000);
    EXPECT_GT(ties, 2000);
}

// Edges whose slopes differ by less than their rounding: p/q and u/s with p s - u q = 1, heights near 2^30, so that
// the slopes in doubles are one number or a step apart, and where they meet by them lies anywhere. Each pair runs
// through one point, or a unit beside it, and the row is the one that the plain products say.
TEST(LineCrossing, FindsTheRowOfEdgesWhoseSlopesDoublesCannotTellApart) {
    std::mt19937 random(47);
    const auto uniform = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int crossed = 0, through = 0;
    for (int n = 0; n < 4000; ++n) {
        // p / q in lowest terms, and its neighbour u / s below it, with p s - u q = 1 and 0 < s <= q.
        const int64_t q = uniform(int64_t{1} << 29, int64_t{1} << 30);
        int64_t p = uniform(-q, q);
        while (std::gcd(p, q) != 1) ++p;
        int64_t old_rest = p, rest = q, old_x = 1, x = 0;  // extended Euclid: old_x * p = 1 modulo q
        while (rest != 0) {
            const int64_t k = old_rest / rest;
            old_rest = std::exchange(rest, old_rest - k * rest);
            old_x = std::exchange(x, old_x - k * x);
        }
        if (old_rest < 0) old_x = -old_x;  // the gcd came out as -1
        const int64_t s = ((old_x % q) + q) % q == 0 ? q : ((old_x % q) + q) % q;
        const int64_t u = (p * s - 1) / q;
        ASSERT_EQ(p * s - u * q, 1);
        // Both through a point near the middle of the range, the other a unit aside now and then.
        const int64_t cx = uniform(-(int64_t{1} << 29), int64_t{1} << 29), cy = uniform(-(int64_t{1} << 29), 0);
        const int64_t aside = n % 3 == 0 ? 0 : uniform(-1, 1);
        const auto fixed = [](int64_t c) { return static_cast<Fixed>(c); };
        // The larger slope, p / q, lies left above the point and right below it.
        const FixedPoint a{fixed(cx - p), fixed(cy - q)}, b{fixed(cx + p), fixed(cy + q)};
        const FixedPoint c{fixed(cx + aside - u), fixed(cy - s)}, d{fixed(cx + aside + u), fixed(cy + s)};
        const int64_t top = std::max(a.y, c.y), bottom = std::min(b.y, d.y);
        int64_t from = uniform(top, cy), last = uniform(cy, bottom);
        const LineEdge e = {a, b, line_slope(a, b)}, f = {c, d, line_slope(c, d)};
        std::optional<int64_t> row;
        ASSERT_TRUE(finds_the_first_row(e, f, from, last, row));
        crossed += row.has_value();
        through += aside == 0 && row == cy;
    }
    EXPECT_GT(crossed, 2000);
    EXPECT_GT(through, 1000);
}

}  // namespace
}  // namespace velloro

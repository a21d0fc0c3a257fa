// The row on which two edges on the sweep's line come to change places.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/geometry.h"

namespace velloro {

// An edge as the line keeps it: its ends, top first, and its x per row down, rounded once.
struct LineEdge {
    FixedPoint top, bottom;
    double slope;
};

inline double line_slope(FixedPoint top, FixedPoint bottom) {
    return (static_cast<double>(bottom.x) - top.x) / (static_cast<double>(bottom.y) - top.y);
}

// The edge's x on row y, in doubles.
inline double x_on_row(const LineEdge& e, int64_t y) { return e.top.x + static_cast<double>(y - e.top.y) * e.slope; }

// How far the difference of two edges' x on a row between their tops and bottoms, each as `x_on_row` works it out, may
// lie from the exact one, in units of the fixed range. The slope's rounding, times a height of up to 2^32, and the
// product's each move an x by at most 2^32 * 2^-53; the sum, within the range, 2^31 * 2^-53, which is under 2^-19 in
// all; the difference, of at most 2^32, is rounded by 2^-21 more: under 2^-17. A difference beyond this bound has the
// exact one's sign.
inline constexpr double line_rounding = 0x1p-16;

namespace line_crossing_detail {

inline __int128 ceil_div(__int128 n, __int128 d) {
    const __int128 q = n / d;
    return q + (n % d != 0 && (n > 0) == (d > 0));
}

}  // namespace line_crossing_detail

// Where the left edge lies right of the other one on `last`, the first row from `from` on which it lies right of it or
// on it; elsewhere none, as for edges that meet on `last` and no sooner. Both edges begin on `from` or above and end on
// `last` or below. The left edge's x less the other's, times both heights, is a line in y, c + s y, which 128 bits
// hold exactly. Edges already out of order, which no order of the line should hold, are set right at once. Where the
// two meet by their slopes in doubles lies within a step of that row all but always, as two products tell; a division
// of numbers this wide, which is slow, settles the rest.
[[gnu::noinline]] inline std::optional<int64_t> wide_row_out_of_order(const LineEdge& left, const LineEdge& right,
                                                                      int64_t from, int64_t last) {
    using Wide = __int128;
    const FixedPoint a = left.top, b = left.bottom, c = right.top, d = right.bottom;
    const int64_t dy_e = int64_t{b.y} - a.y, dx_e = int64_t{b.x} - a.x;
    const int64_t dy_f = int64_t{d.y} - c.y, dx_f = int64_t{d.x} - c.x;
    // x of each times both heights, less the other's: c + y s.
    const Wide k_e = Wide{a.x} * dy_e - Wide{a.y} * dx_e, k_f = Wide{c.x} * dy_f - Wide{c.y} * dx_f;
    const Wide constant = k_e * dy_f - k_f * dy_e, slope = Wide{dx_e} * dy_f - Wide{dx_f} * dy_e;
    if (constant + slope * last <= 0) return std::nullopt;
    if (slope <= 0) return from;
    const auto reached = [&](int64_t y) { return constant + slope * y >= 0; };
    const auto exact = [&] {
        return static_cast<int64_t>(std::clamp<Wide>(line_crossing_detail::ceil_div(-constant, slope), from, last));
    };
    const double apart = x_on_row(left, last) - x_on_row(right, last);
    const double meet = static_cast<double>(last) - apart / (left.slope - right.slope);
    int64_t row = !(meet > static_cast<double>(from)) ? from
                  : meet >= static_cast<double>(last) ? last
                                                      : static_cast<int64_t>(std::ceil(meet));
    if (row > from && reached(row - 1)) {
        if (--row > from && reached(row - 1)) row = exact();
    } else if (row < last && !reached(row)) {
        if (++row < last && !reached(row)) row = exact();
    }
    return row;
}

// The same row, where `apart` is the left edge's x less the other's on `last`, each as `x_on_row` gives it. All but
// always the x of both in doubles, within `line_rounding` of the truth, and their rounded slopes, whose order is
// exact where they differ, settle it, with the same guess; the wide numbers are worked out only where the two come
// closer on a row that the guess looks at.
inline std::optional<int64_t> row_out_of_order(const LineEdge& left, const LineEdge& right, int64_t from, int64_t last,
                                               double apart) {
    // The bound holds on rows within both edges; a level edge's slope is not a number, nor are its x.
    if (left.top.y > from || right.top.y > from) return wide_row_out_of_order(left, right, from, last);
    if (!(apart > line_rounding)) {
        if (apart < -line_rounding) return std::nullopt;
        return wide_row_out_of_order(left, right, from, last);
    }
    if (left.slope < right.slope) return from;
    if (!(left.slope > right.slope)) return wide_row_out_of_order(left, right, from, last);
    // Of a row the guess looks at, whether the left edge lies right of the other or on it: 1 or 0, or -1 unsure.
    const auto reached = [&](int64_t y) {
        const double gap = x_on_row(left, y) - x_on_row(right, y);
        return gap > line_rounding ? 1 : gap < -line_rounding ? 0 : -1;
    };
    const double meet = static_cast<double>(last) - apart / (left.slope - right.slope);
    int64_t row = !(meet > static_cast<double>(from)) ? from
                  : meet >= static_cast<double>(last) ? last
                                                      : static_cast<int64_t>(std::ceil(meet));
    if (row > from) {
        const int before = reached(row - 1);
        if (before < 0) return wide_row_out_of_order(left, right, from, last);
        if (before == 1) {
            if (--row > from && reached(row - 1) != 0) return wide_row_out_of_order(left, right, from, last);
            return row;
        }
    }
    if (row < last) {
        const int on = reached(row);
        if (on < 0) return wide_row_out_of_order(left, right, from, last);
        if (on == 0 && ++row < last && reached(row) != 1) return wide_row_out_of_order(left, right, from, last);
    }
    return row;
}

}  // namespace velloro

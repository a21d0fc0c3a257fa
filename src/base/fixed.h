// Fixed-point numbers and their arithmetic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velloro {

using Fixed = int32_t;  // 16.16
using Fract = int32_t;  // 2.30

inline constexpr Fixed fixed_one = 0x10000;
inline constexpr Fixed fixed_half = 0x8000;
inline constexpr Fixed fixed_pi = 0x3243F;
inline constexpr Fixed fixed_max = std::numeric_limits<Fixed>::max();
inline constexpr Fixed fixed_min = std::numeric_limits<Fixed>::min();
inline constexpr Fract fract_one = 0x40000000;

constexpr int32_t saturate32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, fixed_min, fixed_max));
}

// Truncates toward zero; not-a-number gives 0.
constexpr int32_t saturate_real(double value) {
    return value == value ? static_cast<int32_t>(std::clamp<double>(value, fixed_min, fixed_max)) : 0;
}

constexpr Fixed to_fixed(int whole) { return saturate32(int64_t{whole} * fixed_one); }
constexpr Fixed real_to_fixed(double value) { return saturate_real(value * fixed_one + (value < 0 ? -0.5 : 0.5)); }
constexpr double fixed_to_real(Fixed value) { return static_cast<double>(value) / fixed_one; }
constexpr int fixed_floor(Fixed value) { return value >> 16; }
constexpr int fixed_round(Fixed value) { return static_cast<int>((int64_t{value} + fixed_half) >> 16); }
constexpr Fixed add_saturated(Fixed a, Fixed b) { return saturate32(int64_t{a} + b); }
constexpr Fixed subtract_saturated(Fixed a, Fixed b) { return saturate32(int64_t{a} - b); }

// The quotient to the nearest whole number, halves away from zero. Saturates, on a zero divisor too.
constexpr int32_t divide_rounded(int64_t dividend, int64_t divisor) {
    if (divisor == 0) return dividend < 0 ? fixed_min : fixed_max;
    const int64_t half = (dividend < 0) == (divisor < 0) ? divisor / 2 : -(divisor / 2);
    return saturate32((dividend + half) / divisor);
}

// The Toolbox's arithmetic: it rounds (but for FixRatio, which truncates) and saturates.
constexpr Fixed FixMul(Fixed a, Fixed b) { return saturate32((int64_t{a} * b + fixed_half) >> 16); }
constexpr Fixed FixDiv(Fixed a, Fixed b) { return divide_rounded(int64_t{a} * fixed_one, b); }
constexpr Fract FracMul(Fract a, Fract b) { return saturate32((int64_t{a} * b + fract_one / 2) >> 30); }
constexpr Fract FracDiv(Fract a, Fract b) { return divide_rounded(int64_t{a} * fract_one, b); }
constexpr Fixed FixRatio(int numerator, int denominator) {
    if (denominator == 0) return numerator < 0 ? fixed_min : fixed_max;
    return saturate32(int64_t{numerator} * fixed_one / denominator);
}
Fract FracSin(Fixed radians);
Fract FracCos(Fixed radians);
Fixed FixATan2(int32_t x, int32_t y);  // the angle of (x, y) in radians, -pi to pi

// The program's own arithmetic, which truncates.
constexpr Fixed fix_mul(Fixed a, Fixed b) { return static_cast<Fixed>((int64_t{a} * b) >> 16); }
constexpr Fract frac_mul(Fract a, Fract b) { return static_cast<Fract>((int64_t{a} * b) >> 30); }
constexpr Fract frac_div(Fract a, Fract b) {
    if (b == 0) return a < 0 ? fixed_min : fixed_max;
    return saturate32(int64_t{a} * fract_one / b);
}
Fract frac_sqrt(uint32_t x);  // of an unsigned 2.30 value, to the nearest

// Short polynomials, good to about four digits. Results too small are 0, results too large fixed_max.
Fixed fixed_pow(Fixed base, Fixed exponent);  // 0 for a base of 20/65536 or less
Fixed fixed_exp(Fixed x);
Fixed fixed_ln(Fixed x);  // fixed_min unless x is positive
Fixed fixed_hypot(Fixed a, Fixed b);

}  // namespace velloro

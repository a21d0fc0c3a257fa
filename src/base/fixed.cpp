/*
 * Computes roots, angles, powers, exponentials and logarithms for the fixed-point types. Sines,
 * cosines and arctangents go through double and are rounded back. Powers, exponentials and
 * logarithms work in base 2: Normalised splits a number, a polynomial gives its mantissa's
 * logarithm, and power_of_two turns a logarithm back into a Fixed.
 */
#include "base/fixed.h"

#include <bit>
#include <cmath>
#include <initializer_list>

namespace velloro {
namespace {

constexpr Fract log2_of_e = 0x5C551D95;
constexpr Fract ln_of_2 = 0x2C5C85FE;

// Horner's rule in 8.24, highest power first.
int64_t polynomial(int64_t x, std::initializer_list<int32_t> coefficients) {
    int64_t sum = 0;
    for (const int32_t coefficient : coefficients) sum = ((sum * x) >> 24) + coefficient;
    return sum;
}

// A positive number as mantissa * 2^exponent, with the mantissa in [0.5, 1) in 8.24.
struct Normalised {
    int64_t mantissa;
    int exponent;

    explicit Normalised(Fixed x) {
        const int bits = static_cast<int>(std::bit_width(static_cast<uint32_t>(x)));
        // Needs x above zero, which the callers check first. For 1.0, that is 0x10000, bits is 17,
        // so the mantissa is 0x800000 (0.5) and the exponent 1.
        mantissa = (int64_t{x} << 24) >> bits;
        exponent = bits - 16;
    }
    int64_t mantissa_log2() const {
        return polynomial(mantissa, {-21909778, 86593188, -142320157, 136571544, -58936267});
    }
};

// 2^(whole + fraction), with the fraction in 0.24.
Fixed power_of_two(int64_t whole, int64_t fraction) {
    if (whole >= 15) return fixed_max;
    if (whole < -24) return 0;
    const int64_t power = polynomial(fraction, {1309034, 3792777, 11674150, 16775961});
    return saturate32(whole >= 8 ? power << (whole - 8) : power >> (8 - whole));
}

Fract real_to_fract(double value) { return saturate32(std::llround(value * fract_one)); }

}  // namespace

Fract frac_sqrt(uint32_t x) {
    // The root of this has 31 fraction bits, one more than a Fract, and the last step rounds that
    // bit away: 1.0 is 2^30, its root here 2^31, the result 2^30.
    const uint64_t square = uint64_t{x} << 32;
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(square)));
    while (root * root > square) --root;  // the double may have been rounded up
    return saturate32(static_cast<int64_t>((root + 1) >> 1));
}

Fract FracSin(Fixed radians) { return real_to_fract(std::sin(fixed_to_real(radians))); }
Fract FracCos(Fixed radians) { return real_to_fract(std::cos(fixed_to_real(radians))); }
Fixed FixATan2(int32_t x, int32_t y) { return real_to_fixed(std::atan2(y, x)); }

Fixed fixed_pow(Fixed base, Fixed exponent) {
    if (base <= 20) return 0;
    const Normalised number(base);
    const int64_t log2 = number.mantissa_log2() + int64_t{number.exponent} * (1 << 24);
    const int64_t result_log2 = (exponent * log2) >> 16;
    // Shift and mask split downward, so the fraction is not negative: -0.5 becomes whole -1 and
    // fraction 0.5.
    return power_of_two(result_log2 >> 24, result_log2 & 0xFFFFFF);
}

Fixed fixed_exp(Fixed x) {
    const Fixed log2 = FracMul(x, log2_of_e);
    return fixed_floor(log2) < -16 ? 0 : power_of_two(fixed_floor(log2), (log2 & 0xFFFF) << 8);
}

Fixed fixed_ln(Fixed x) {
    if (x <= 0) return fixed_min;
    const Normalised number(x);
    return FracMul(static_cast<Fixed>(number.mantissa_log2() >> 8) + to_fixed(number.exponent), ln_of_2);
}

Fixed fixed_hypot(Fixed a, Fixed b) {
    const Fixed size_a = saturate32(std::abs(int64_t{a})), size_b = saturate32(std::abs(int64_t{b}));
    const auto [small, large] = std::minmax(size_a, size_b);
    if (large == 0) return 0;
    // Dividing by the larger size keeps the ratio within 1 and the sum below within 2, which
    // unsigned 2.30 can hold. 3 and 4 give 0.75, then the root of 1.5625, 1.25, and so 5.
    const Fract ratio = FracDiv(small, large);
    return FracMul(large, frac_sqrt(static_cast<uint32_t>(FracMul(ratio, ratio)) + fract_one));
}

}  // namespace velloro

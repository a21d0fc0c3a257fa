// Packed colours and their arithmetic. All of it is inline: it sits inside pixel loops.
#pragma once

#include <algorithm>
#include <cstdint>

namespace velloro {

// 0xMMRRGGBB. The top byte is the document's mask: 255 is not selected, 0 is wholly selected.
using Pixel = uint32_t;

// 0xHHSSLLMM. Hue is a circle of 256 steps with blue at 0, red at 85 and green at 171.
using HslValue = uint32_t;

inline constexpr Pixel colour_bits = 0x00FFFFFF;
inline constexpr Pixel mask_bits = 0xFF000000;
inline constexpr Pixel white_pixel = 0x00FFFFFF;
inline constexpr Pixel black_pixel = 0;

constexpr int mask_of(Pixel p) { return static_cast<int>(p >> 24); }
constexpr int red_of(Pixel p) { return (p >> 16) & 0xFF; }
constexpr int green_of(Pixel p) { return (p >> 8) & 0xFF; }
constexpr int blue_of(Pixel p) { return p & 0xFF; }

// Each value is 0 to 255.
constexpr Pixel make_pixel(int red, int green, int blue, int mask = 0) {
    return static_cast<Pixel>(mask) << 24 | static_cast<Pixel>(red << 16 | green << 8 | blue);
}
constexpr Pixel grey_pixel(int level) { return make_pixel(level, level, level); }
constexpr Pixel with_mask(Pixel p, int mask) { return (p & colour_bits) | static_cast<Pixel>(mask) << 24; }
// The colour of one pixel under the mask byte of another.
constexpr Pixel keep_mask(Pixel colour, Pixel masked) { return (colour & colour_bits) | (masked & mask_bits); }
constexpr int clamp_byte(int value) { return std::clamp(value, 0, 255); }

constexpr int hue_of(HslValue v) { return static_cast<int>(v >> 24); }
constexpr int saturation_of(HslValue v) { return (v >> 16) & 0xFF; }
constexpr int lightness_of(HslValue v) { return (v >> 8) & 0xFF; }
constexpr HslValue make_hsl(int hue, int saturation, int lightness, int mask = 0) {
    return static_cast<HslValue>(hue) << 24 | static_cast<HslValue>(saturation << 16 | lightness << 8 | mask);
}

constexpr HslValue rgb_to_hsl(Pixel p) {
    const int r = red_of(p), g = green_of(p), b = blue_of(p);
    const int low = std::min(r, std::min(g, b));
    const int high = std::max(r, std::max(g, b));
    const int sum = high + low, delta = high - low;
    const int lightness = (sum + 1) / 2;
    if (delta == 0) return make_hsl(0, 0, lightness, mask_of(p));

    const int saturation = std::min(delta * 256 / (lightness <= 128 ? sum : 511 - sum), 255);
    const int d6 = delta * 6;
    const int hue = r == high ? (g - b) * 256 / d6 + 85 : g == high ? (b - r) * 256 / d6 + 171 : (r - g) * 256 / d6;
    return make_hsl(hue & 0xFF, saturation, lightness, mask_of(p));
}

// Not the exact inverse of rgb_to_hsl: a fully saturated colour comes back with 1 where it had 0.
constexpr Pixel hsl_to_rgb(HslValue v) {
    const int h = hue_of(v), s = saturation_of(v), l = lightness_of(v), mask = v & 0xFF;
    const int top = l <= 128 ? (s + 256) * l / 256 : s + l - s * l / 256;
    const int d6 = (top - (2 * l - top)) * 6;
    const int m1 = std::min(2 * l - top, 255), m2 = std::min(top, 255);
    const auto mid = [&](int k) { return m1 + k * d6 / 256; };
    if (h < 43) return make_pixel(mid(h), m1, m2, mask);
    if (h < 85) return make_pixel(m2, m1, mid(85 - h), mask);
    if (h < 128) return make_pixel(m2, mid(h - 85), m1, mask);
    if (h < 171) return make_pixel(mid(170 - h), m2, m1, mask);
    if (h < 213) return make_pixel(m1, m2, mid(h - 171), mask);
    return make_pixel(m1, mid(255 - h), m2, mask);
}

// In the blends a fraction of 0 gives a, and 65535 gives b.
constexpr int blend_byte(int a, int b, int fraction) { return a + (((fraction >> 1) * (b - a) + 0x4000) >> 15); }

// The result's mask byte is 0.
constexpr Pixel blend_rgb(Pixel a, Pixel b, int fraction) {
    return make_pixel(blend_byte(red_of(a), red_of(b), fraction), blend_byte(green_of(a), green_of(b), fraction),
                      blend_byte(blue_of(a), blue_of(b), fraction));
}

constexpr Pixel blend_argb(Pixel a, Pixel b, int fraction) {
    return with_mask(blend_rgb(a, b, fraction), blend_byte(mask_of(a), mask_of(b), fraction));
}

}  // namespace velloro

/*
 * Draws the footprint by finding, for each pixel, its distance from the middle and comparing it
 * with the block's smallest and largest size. A one-pixel dab is a lone black pixel, a round dab
 * is measured in whole squared distances, and a squeezed one in real distances taken back through
 * the inverse matrix. Both measured ways blend across a rim one pixel wide, so the steps between
 * black, grey and white are smooth.
 */
#include "engine/brush/dab_image.h"

#include <cmath>

namespace velloro {
namespace {

constexpr int white = 255;
constexpr int middle_grey = 128;
constexpr int black = 0;

// The pixel-wide edge of a disc, in squared distances.
struct Rim {
    // Radius 3.0 gives 2.5 and 3.5 squared, rounded to 6 and 12; a squared distance of 9 is then
    // halfway, level 127.
    explicit Rim(Fixed radius) : inner(squared(radius - fixed_half)), outer(squared(radius + fixed_half)) {}

    static int squared(int64_t x) {
        // A radius below a half has no inner edge: squaring the negative number would give it one.
        return x < 0 ? 0 : static_cast<int>((((x * x + fixed_half) >> 16) + fixed_half) >> 16);
    }
    int level(int distance) const { return FixRatio(distance - inner, outer - inner) / 257; }

    int inner;
    int outer;
};

// The order of the tests matters: level() is reached only strictly between inner and outer, so it
// never divides by zero, even where a tiny radius rounds both to the same number.
int round_dab_level(const VariantDabBlock& block, Point offset) {
    const int distance = offset.h * offset.h + offset.v * offset.v;
    const Rim largest(block.max_size), smallest(block.min_size);
    if (distance >= largest.outer) return white;
    if (block.min_size == block.max_size) return distance <= largest.inner ? black : largest.level(distance);
    if (distance > largest.inner) return largest.level(distance) / 2 + middle_grey;
    if (distance >= smallest.outer) return middle_grey;
    return distance > smallest.inner ? smallest.level(distance) / 2 : black;
}

int squeezed_dab_level(const VariantDabBlock& block, const DabMatrix& inverse, Point offset) {
    // At the middle both lengths are 0, and half_pixel would be 0 / 0.
    if (offset == Point{}) return black;
    const double x = offset.h, y = offset.v;
    const double distance = std::hypot(fixed_to_real(inverse.m00) * x + fixed_to_real(inverse.m01) * y,
                                       fixed_to_real(inverse.m10) * x + fixed_to_real(inverse.m11) * y);
    const double half_pixel = 0.5 * distance / std::hypot(x, y);  // in this direction, unsqueezed
    const double largest = fixed_to_real(block.max_size), smallest = fixed_to_real(block.min_size);
    // Gives 0 half a pixel inside the radius, level_at_radius on it and twice that half a pixel
    // outside. So 127.5 ends at 255, 64 at 128, and 63.5 at 127, to which the grey is added.
    const auto ramp = [&](double radius, double level_at_radius) {
        return std::max(static_cast<int>(std::lround((half_pixel + distance - radius) * level_at_radius / half_pixel)),
                        black);
    };

    if (distance > largest + half_pixel) return white;
    if (block.min_size == block.max_size) return ramp(largest, 127.5);
    if (distance > largest - half_pixel) return ramp(largest, 63.5) + middle_grey;
    return distance > smallest + half_pixel ? middle_grey : ramp(smallest, 64);
}

}  // namespace

PixelImage compute_dab_image(const VariantDabBlock& block, int width, int height) {
    const DabMatrix inverse = inverse_dab_matrix(block.start_angle, block.squeeze);
    const auto level_at = [&](Point offset) {
        if (block.one_pixel()) return offset == Point{} ? black : white;
        return block.squeeze == fixed_one ? round_dab_level(block, offset) : squeezed_dab_level(block, inverse, offset);
    };

    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        // A Point takes the row first. With an even width of 8 the middle is column 4.
        for (int x = 0; x < width; ++x) image.at(x, y) = grey_pixel(level_at({y - height / 2, x - width / 2}));
    }
    return image;
}

}  // namespace velloro

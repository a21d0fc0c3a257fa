/*
 * Averages a few pixels to find the colour under a dab. Both samplers share one loop and differ in
 * the scale on which they average: stored channel values, or densities from the tables. Every
 * pixel comes through pixel_under_brush, which chooses between canvas and wet layer.
 */
#include "engine/brush/colour_sampling.h"

#include "base/density.h"
#include "engine/brush/walkers.h"
#include "engine/image/image_doc.h"

namespace velloro {
namespace {

constexpr Fixed least_sampled_size = 0x18000;

// The mean is taken of encode(channel), and turned back by decode.
template <class Encode, class Decode>
Pixel mean_under_dab(const ImageDoc& doc, Point centre, Fixed size, bool wet, MaskMode mode, Encode encode,
                     Decode decode) {
    if (size < least_sampled_size) return pixel_under_brush(doc, centre, wet);

    // The size is at least 1.5 here, so d is at least 1 and the five points are distinct.
    const int d = fixed_round(size / 2);
    int red = 0, green = 0, blue = 0, count = 0;
    // The centre has to come last: if the mask ruled out the other four, it is taken whatever its
    // weight, which keeps count above 0 for the division.
    for (const Point offset : {Point{0, -d}, Point{0, d}, Point{-d, 0}, Point{d, 0}, Point{}}) {
        const Pixel pixel = pixel_under_brush(doc, centre + offset, wet);
        const bool last_resort = offset == Point{} && count == 0;
        if (mask_weight(mode, pixel) == 0 && !last_resort) continue;
        red += encode(red_of(pixel));
        green += encode(green_of(pixel));
        blue += encode(blue_of(pixel));
        ++count;
    }
    // For a single pixel the rounding term would be (1 + 1) / 2 = 1 and would raise its value by
    // one, so its sum is used unchanged.
    const auto mean = [&](int sum) { return decode(count == 1 ? sum : (sum + (count + 1) / 2) / count); };
    return make_pixel(mean(red), mean(green), mean(blue));
}

}  // namespace

Pixel sample_colour_under_dab(const ImageDoc& doc, Point centre, Fixed size, MaskMode mode) {
    const auto same = [](int value) { return value; };
    return mean_under_dab(doc, centre, size, false, mode, same, same);
}

Pixel sample_pickup_colour(const ImageDoc& doc, Point centre, Fixed size, bool wet) {
    const DensityTables& tables = density_tables();
    return mean_under_dab(
        doc, centre, size, wet, mask_mode_of(doc), [&](int value) { return tables.dtab_offsets[value]; },
        [&](int density) { return tables.value_of(density); });
}

// A wet brush reads the canvas as long as the picture has no wet layer.
Pixel pixel_under_brush(const ImageDoc& doc, Point point, bool wet) {
    return wet && doc.wet_present ? get_wet_pixel(doc, point.h, point.v) : get_image_pixel(doc, point.h, point.v);
}

}  // namespace velloro

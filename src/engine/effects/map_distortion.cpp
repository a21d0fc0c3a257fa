/*
 * Replaces each pixel by a colour taken from elsewhere in the image, at an offset read from a
 * height map. The offset follows the map's slope, or in angle mode the height itself along one
 * fixed direction. distortion_filter first obtains the map's mean relief and divides the gain by
 * it, so that flat and rugged maps shift pixels by a similar amount. Then, for each row, it reads
 * the heights before it computes any offset.
 */
#include "engine/effects/map_distortion.h"

#include <cmath>

#include "engine/effects/colour_mean.h"
#include "engine/effects/setting_range.h"
#include "engine/image/image_doc.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

// In 16.16, with room to spare: a hard edge in a nearly flat map throws a pixel far beyond the image.
struct Offset {
    int64_t x;
    int64_t y;
};

// Even the smallest slope then leaves the largest image.
constexpr double max_gain = 0x1p31;

Pixel displaced_colour(ImageDoc& image, int x, int y, Offset offset, int steps) {
    const auto position = [](int start, int64_t by) {
        return std::max(saturate32(int64_t{start} * fixed_one + by), 0);
    };
    if (steps == 1) return sample_image_bilinear(image, position(x, offset.x), position(y, offset.y));
    ColourMean mean;
    // The samples lie at 1 to `steps` times the offset, and the starting pixel is not among them.
    // Three steps with an offset of 2 pixels take the pixels 2, 4 and 6 away, so more steps also
    // reach further.
    for (int j = 1; j <= steps; ++j) {
        mean.add(
            get_image_pixel(image, fixed_round(position(x, j * offset.x)), fixed_round(position(y, j * offset.y))));
    }
    return mean.colour();
}

}  // namespace

// The amount may be from 0.5 to 16 in size. Steps 1 to 19 are sample counts, and 20 selects the
// angle mode.
bool MapDistortionSettings::valid() const {
    return within<double>(std::abs(map_distortion_amount), std::exp2(min_log_amount), std::exp2(max_log_amount)) &&
           within(map_distortion_steps, 1, angle_mode) &&
           within(map_distortion_source, HeightSource::paper_grain, HeightSource::clone_luminance);
}

Result<> distortion_filter(EffectRun& run, const MapDistortionSettings& settings, Fixed direction, float& mean_cache) {
    const bool along_direction = settings.map_distortion_steps == MapDistortionSettings::angle_mode;
    const int steps = along_direction ? 1 : settings.map_distortion_steps;
    const float mean =
        mean_relief(run, settings.map_distortion_source, along_direction ? Relief::height : Relief::gradient,
                    Message::measuring_map, mean_cache);
    const double amount = settings.map_distortion_amount;
    // Amount 2 and a mean of 8 give 4 / 8, or 32768 in 16.16: half a pixel per unit, so a relief
    // equal to the mean moves a pixel by 4. A flat map has mean 0 and is divided by 1, and the cap
    // applies before the conversion to an integer.
    const auto gain =
        static_cast<int64_t>(std::min(0.5 + amount * amount / (mean == 0 ? 1 : mean) * fixed_one, max_gain));
    // FracCos and FracSin return 30 fraction bits; the shift leaves 16, so a cosine of 1 becomes
    // 65536.
    const Fixed cosine = FracCos(direction) >> 14, sine = FracSin(direction) >> 14;

    HeightRows heights(settings.map_distortion_source, run.rect());
    const auto offset_at = [&](size_t x) -> Offset {
        if (!along_direction) return {gain * heights.fall_to_right(x), gain * heights.fall_from_above(x)};
        const int64_t distance = gain * heights.height(x);
        // A product of two 16.16 values has 32 fraction bits; adding a half and shifting rounds it
        // back to 16.
        return {(distance * cosine + fixed_half) >> 16, (distance * sine + fixed_half) >> 16};
    };
    const auto displace_row = [&](int y, std::span<Pixel> row) {
        heights.read(y, row);
        for (int x = 0; x < std::ssize(row); ++x) {
            row[x] = displaced_colour(run.image(), run.rect().left + x, y, offset_at(x), steps);
        }
    };
    // The flag declares that a row takes its colours from other places on the canvas.
    return run.transform_rows(Message::distorting, displace_row, {.samples_canvas = true});
}

}  // namespace velloro

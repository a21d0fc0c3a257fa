/*
 * Builds a table of 256 bytes from the settings of tone, levels or posterize, and sends the three
 * colour channels through it with map_through. Negative needs no table and flips the bits
 * directly. Levels can be set automatically: levels_histogram counts the luminances, choose_levels
 * derives the end points, and levels_table_build makes the table. The table builders rely on
 * ranges that the valid() methods check, above all to avoid dividing by zero.
 */
#include "engine/effects/tonal.h"

#include <cmath>
#include <numeric>

#include "engine/effects/setting_range.h"
#include "engine/image/image_doc.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

constexpr int max_posterize_levels = 128;
constexpr int max_track_length = 32767;

Result<> map_through(EffectRun& run, TextId title, const ToneTable& table) {
    // Each channel has its own copy, already shifted into place.
    std::array<Pixel, 256> red, green, blue;
    for (size_t i = 0; i < table.size(); ++i) {
        red[i] = make_pixel(table[i], 0, 0);
        green[i] = make_pixel(0, table[i], 0);
        blue[i] = make_pixel(0, 0, table[i]);
    }
    return run.transform_pixels(title, [&](Pixel p) { return red[red_of(p)] | green[green_of(p)] | blue[blue_of(p)]; });
}

// A gamma step, then an S-curve around one half.
Fixed tone_curve_value(Fixed x, Fixed gamma, Fixed steepness) {
    constexpr Fixed imprecise = 2000;  // below this, too few bits of y are left
    const Fixed y = fixed_pow(x, gamma);
    if (x > 0 && y < imprecise && gamma > fixed_one) {
        // The lower half of the S-curve with y written out: (2 * x^gamma)^s / 2 equals 2^(s - 1) *
        // x^(s * gamma). The small y, with its few bits, is thus never used.
        return FixMul(fixed_pow(to_fixed(2), steepness - fixed_one), fixed_pow(x, FixMul(steepness, gamma)));
    }
    if (y < fixed_half) return fixed_pow(2 * y, steepness) / 2;
    // The lower half turned about the centre, so both meet at one half. At steepness 2, 0.25
    // becomes 0.125 and 0.75 becomes 0.875.
    return fixed_one - fixed_pow(2 * (fixed_one - y), steepness) / 2;
}

// The exponent that takes the midtone to half intensity.
double levels_exponent(const LevelsSettings& settings) {
    const int range = settings.levels_white - settings.levels_black;
    // No level lies between black and white, and the clamp below would get a lower bound above its
    // upper one.
    if (range == 1) return 1;
    const int steps = settings.levels_track_length - 1;
    // The clamp keeps the logarithm finite and not 0. With range 255, track length 178 and the
    // knob at 89 this gives 128, and so an exponent of about 1.006.
    const int midtone = std::clamp(((range - 1) * settings.levels_midtone_position + steps / 2) / steps, 1, range - 1);
    return -1.0 / (std::log(static_cast<double>(midtone) / range) / std::log(2.0));
}

}  // namespace

bool ToneSettings::valid() const {
    return within(tone_contrast, -limit, limit) && within(tone_brightness, -limit, limit);
}

ToneTable make_tone_table(const ToneSettings& settings) {
    ToneTable table = identity_tone_table();
    if (settings.identity()) return table;
    // Brightness is negated because an exponent below 1 raises the values between black and white.
    const Fixed steepness = fixed_exp(settings.tone_contrast), gamma = fixed_exp(-settings.tone_brightness);
    // 0 and 255 keep their identity entries, so pure black and white never move.
    for (int i = 1; i < 255; ++i) {
        // 257 * 255 is 65535, so the byte range is spread over 0 to just below 1 in 16.16 fixed
        // point.
        const Fixed value = FixMul(to_fixed(255), tone_curve_value(i * 257, gamma, steepness));
        table[i] = static_cast<uint8_t>(clamp_byte(fixed_round(value)));
    }
    return table;
}

Result<> tone_apply_to_image(EffectRun& run, const ToneSettings& settings) {
    return map_through(run, Message::adjusting_tone, make_tone_table(settings));
}

bool LevelsSettings::valid() const {
    // Black stays below white, which keeps the range at 1 or more for the divisions.
    return within(levels_black, 0, levels_white - 1) && levels_white <= 255 &&
           within(levels_track_length, 2, max_track_length) && within(levels_midtone_position, 0, levels_track_length);
}

Histogram levels_histogram(const EffectTarget& target, Progress& progress) {
    const ProgressScope display(progress, Message::counting_levels);
    const Rect& rect = target.rect;
    Histogram counts{};
    std::vector<Pixel> row(rect.width());
    for (int y = rect.top; y < rect.bottom; ++y) {
        read_pixel_row(target.image->canvas, y, rect.left, row);
        for (const Pixel p : row) ++counts[rounded_luminance(p)];
        progress.step(y - rect.top, rect.height());
    }
    return counts;
}

void choose_levels(const Histogram& counts, LevelsSettings& settings) {
    const int64_t total = std::accumulate(counts.begin(), counts.end(), int64_t{0});
    if (total == 0) return;
    const auto first_beyond_threshold = [&](int level, int step) {
        // Stops at the first level where the running sum exceeds one hundredth. Of 1000 pixels
        // with 10 at level 0 and 5 at level 1, black becomes 1. The sum must pass the limit before
        // the levels run out, as the total is not 0.
        for (int64_t sum = counts[level]; sum <= total / 100; sum += counts[level]) level += step;
        return level;
    };
    int black = first_beyond_threshold(0, 1), white = first_beyond_threshold(255, -1);
    // Both ends meet when nearly all pixels share one level. They are moved one apart, inwards
    // from the limit where black is 0.
    if (black == white) black > 0 ? --black : ++white;
    settings.levels_black = black;
    settings.levels_white = white;
}

ToneTable levels_table_build(const LevelsSettings& settings) {
    // The range is a double here, so that the division below keeps its fraction.
    const double exponent = levels_exponent(settings), range = settings.levels_white - settings.levels_black;
    ToneTable table;
    for (int i = 0; i < 256; ++i) {
        const double x = std::clamp((i - settings.levels_black) / range, 0.0, 1.0);
        table[i] = static_cast<uint8_t>(std::pow(x, exponent) * 255.0 + 0.5);
    }
    return table;
}

Result<> levels_apply_rows(EffectRun& run, const LevelsSettings& settings) {
    return map_through(run, Message::adjusting_levels, levels_table_build(settings));
}

bool PosterizeSettings::valid() const { return within(posterize_levels, 2, max_posterize_levels); }

ToneTable make_posterize_table(int levels) {
    ToneTable table;
    // The first division picks the band, the second spreads the bands over 0 to 255, so the order
    // matters. With 4 levels, 100 falls in band 1 and becomes 85, and 255 falls in band 3 and
    // stays 255.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(levels * i / 256 * 255 / (levels - 1));
    return table;
}

Result<> posterize_rect(EffectRun& run, const PosterizeSettings& settings) {
    return map_through(run, Message::posterizing, make_posterize_table(settings.posterize_levels));
}

Result<> negate_rect(EffectRun& run) {
    // Flipping the bits turns each channel c into 255 - c and leaves the mask byte alone. A second
    // run restores the colours.
    return run.transform_pixels(Message::negating, [](Pixel p) { return p ^ colour_bits; });
}

}  // namespace velloro

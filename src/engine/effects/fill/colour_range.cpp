/*
 * Collects sampled colours into one shared range and turns it into the tables that
 * test_colour_range looks up. A range is begun with a reset, widened by samples, given its hues by
 * find_hue_gap and put to use by build_colour_range_tables. Until that last step the test goes on
 * following the earlier tables.
 */
#include "engine/effects/fill/colour_range.h"

namespace velloro {
namespace {

constexpr int hue_count = 256;

void widen(int& low, int& high, int value) {
    low = std::min(low, value);
    high = std::max(high, value);
}

}  // namespace

ColourRange& colour_range() {
    static constinit ColourRange range;
    return range;
}

void reset_colour_range(Pixel pixel) {
    const HslValue colour = rgb_to_hsl(pixel);
    const int hue = hue_of(colour), saturation = saturation_of(colour), lightness = lightness_of(colour);
    // The members left out here return to their defaults, so the hues of earlier samples are
    // forgotten too.
    colour_range() = {hue, hue, saturation, saturation, lightness, lightness};
    colour_range().hue_seen[hue] = true;
}

void add_colour_range_sample(Pixel pixel) {
    ColourRange& range = colour_range();
    const HslValue colour = rgb_to_hsl(pixel);
    // A grey adds no hue, and black or white widens the lightness alone; otherwise their
    // meaningless values would let in unrelated colours.
    if (has_hue(colour)) range.hue_seen[hue_of(colour)] = true;
    if (has_saturation(colour)) widen(range.sat_low, range.sat_high, saturation_of(colour));
    widen(range.light_low, range.light_high, lightness_of(colour));
}

void add_colour_range_neighbours(const ImageDoc& doc, Point point) {
    for (const Point step : {Point{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
        const Point at = point + step;
        if (doc.bounds().contains(at)) add_colour_range_sample(get_image_pixel(doc, at.h, at.v));
    }
}

void add_colour_range_samples(const ImageDoc& doc, Point point) {
    if (doc.bounds().contains(point)) add_colour_range_sample(get_image_pixel(doc, point.h, point.v));
    add_colour_range_neighbours(doc, point);
}

// Hues form a circle, so the range may have to run through 0. Hues 10, 20 and 240 leave gaps of 9,
// 219 and, around the ends, 25: the widest is left out, and the range becomes 240 to 255 and 0 to
// 20.
void find_hue_gap() {
    ColourRange& range = colour_range();
    std::vector<int> seen;
    for (int hue = 0; hue < hue_count; ++hue) {
        if (range.hue_seen[hue]) seen.push_back(hue);
    }
    const int first = seen.empty() ? 0 : seen.front(), last = seen.empty() ? 0 : seen.back();
    range.hue_low = first;
    range.hue_high = last;
    range.hue_wraps = false;

    // Of equal gaps the one that starts first counts. The gap around the table's ends starts at 0 or after `last`.
    const int outer_gap = hue_count - 1 - last + first;
    // One less lets an equal inner gap win, since it starts before the one after `last`. Hues 0
    // and 128 leave 127 on both sides; the inner gap is taken, and 128 to 255 and 0 are accepted.
    int widest = last == hue_count - 1 ? outer_gap : outer_gap - 1;
    for (size_t i = 1; i < seen.size(); ++i) {
        const int gap = seen[i] - seen[i - 1] - 1;
        if (gap <= widest) continue;
        widest = gap;
        range.hue_low = seen[i - 1];
        range.hue_high = seen[i];
        range.hue_wraps = true;
    }
}

void build_colour_range_tables() {
    const ColourRange& range = colour_range();
    ColourRangeTables& tables = colour_range_tables();
    for (int value = 0; value <= 255; ++value) {
        tables.light_ok[value] = value >= range.light_low && value <= range.light_high;
        tables.sat_ok[value] = value >= range.sat_low && value <= range.sat_high;
        // The ends are only compared and never used as an index, so an end outside 0 to 255 cannot
        // reach beyond the tables.
        tables.hue_ok[value] = range.hue_wraps ? value <= range.hue_low || value >= range.hue_high
                                               : value >= range.hue_low && value <= range.hue_high;
    }
}

}  // namespace velloro

// The colours that a flood accepts. The paint bucket, Select by Colour and recorded scripts share the one range.
#pragma once

#include <array>

#include "engine/image/image_doc.h"

namespace velloro {

// The ends are 0 to 255, and belong to their range. A range whose low end is above its high end is empty.
struct ColourRange {
    int hue_low = 0;
    int hue_high = 0;
    int sat_low = 0;
    int sat_high = 0;
    int light_low = 0;
    int light_high = 0;
    bool hue_wraps = false;            // the hues run from hue_high up through 0 to hue_low
    std::array<bool, 256> hue_seen{};  // among the samples
};

ColourRange& colour_range();

// Starts afresh with this colour alone.
void reset_colour_range(Pixel pixel);

// Widens the saturations and lightnesses. The hue is only noted, for find_hue_gap.
void add_colour_range_sample(Pixel pixel);

// Adds the pixel at the point and its four neighbours, or the neighbours alone, as far as they lie in the picture.
void add_colour_range_samples(const ImageDoc& doc, Point point);
void add_colour_range_neighbours(const ImageDoc& doc, Point point);

// Makes the hue range all but the widest gap between the hues seen.
void find_hue_gap();

// Makes test_colour_range follow the range as it is now. Any values are safe, as those of a damaged script.
void build_colour_range_tables();

struct ColourRangeTables {
    std::array<bool, 256> light_ok{};
    std::array<bool, 256> sat_ok{};
    std::array<bool, 256> hue_ok{};
};

inline ColourRangeTables& colour_range_tables() {
    static constinit ColourRangeTables tables;
    return tables;
}

// Black and white have no saturation to be judged by, and greys no hue.
constexpr bool has_saturation(HslValue colour) { return lightness_of(colour) != 0 && lightness_of(colour) != 255; }
constexpr bool has_hue(HslValue colour) { return has_saturation(colour) && saturation_of(colour) != 0; }

inline bool test_colour_range(Pixel pixel) {
    const ColourRangeTables& tables = colour_range_tables();
    const HslValue colour = rgb_to_hsl(pixel);
    return tables.light_ok[lightness_of(colour)] && (!has_saturation(colour) || tables.sat_ok[saturation_of(colour)]) &&
           (!has_hue(colour) || tables.hue_ok[hue_of(colour)]);
}

}  // namespace velloro

// The two colours that painting and filling use.
#pragma once

#include <array>

#include "base/fixed.h"
#include "base/pixel.h"

namespace velloro {

struct PaintColours {
    Pixel primary_colour_rgb = black_pixel;
    HslValue primary_colour_hsl = rgb_to_hsl(black_pixel);
    Pixel secondary_colour_rgb = white_pixel;
    HslValue secondary_colour_hsl = rgb_to_hsl(white_pixel);
    // What the paint methods and fills read: copies of the two above.
    Pixel current_colour = black_pixel;
    Pixel secondary_colour = white_pixel;
};

const PaintColours& paint_colours();

// These keep the copies and the colour ramp in step.
void set_primary_colour(Pixel rgb, HslValue hsl);
void set_secondary_colour(Pixel rgb, HslValue hsl);
inline void set_primary_colour(Pixel rgb) { set_primary_colour(rgb, rgb_to_hsl(rgb)); }
inline void set_secondary_colour(Pixel rgb) { set_secondary_colour(rgb, rgb_to_hsl(rgb)); }

// 256 colours from the secondary colour to the current one.
using ColourRamp = std::array<Pixel, 256>;
const ColourRamp& colour_ramp();

// How far a colour may stray in each direction, 0 to 0.5.
struct ColourVariability {
    Fixed hue = 0;
    Fixed saturation = 0;
    Fixed lightness = 0;

    bool any() const { return hue != 0 || saturation != 0 || lightness != 0; }
    friend bool operator==(const ColourVariability&, const ColourVariability&) = default;
};

struct ColourSetRecord {
    HslValue colour = 0;
    ColourVariability variability;

    friend bool operator==(const ColourSetRecord&, const ColourSetRecord&) = default;
};

using ColourSet = std::array<ColourSetRecord, 14>;

// What the colour palette's squares hold.
inline ColourSet& colour_squares() {
    static constinit ColourSet squares{};
    return squares;
}

// A colour near the given one. Draws one random number for each amount that is not 0.
Pixel vary_colour(HslValue base, const ColourVariability& amounts);

}  // namespace velloro

/*
 * Holds the two paint colours and the ramp between them, and makes random variations of a colour.
 * Both setters rebuild the ramp, so they are the way to change a colour. The ramp starts out built
 * from the default colours.
 */
#include "engine/brush/colours.h"

#include "base/random.h"

namespace velloro {
namespace {

constexpr ColourRamp build_colour_ramp(const PaintColours& colours) {
    ColourRamp ramp{};
    for (int i = 0; i < 256; ++i) {
        // Entry 0 is the secondary colour; at 255 the ratio would be 0x10000, and the limit keeps
        // it within 16 bits.
        ramp[i] = blend_rgb(colours.secondary_colour, colours.current_colour, std::min(FixRatio(i, 255), 0xFFFF));
    }
    return ramp;
}

constinit PaintColours colours;
constinit ColourRamp ramp = build_colour_ramp({});

// Strays evenly to both sides: 0.5 with an amount of 0.25 ends between 0.25 and 0.75.
Fixed stray(Fixed value, Fixed amount) {
    return amount == 0 ? value : value + FixMul(2 * random16() - fixed_one, amount);
}

}  // namespace

const PaintColours& paint_colours() { return colours; }
const ColourRamp& colour_ramp() { return ramp; }

void set_primary_colour(Pixel rgb, HslValue hsl) {
    colours.primary_colour_rgb = colours.current_colour = rgb & colour_bits;
    colours.primary_colour_hsl = hsl;
    ramp = build_colour_ramp(colours);
}

void set_secondary_colour(Pixel rgb, HslValue hsl) {
    colours.secondary_colour_rgb = colours.secondary_colour = rgb & colour_bits;
    colours.secondary_colour_hsl = hsl;
    ramp = build_colour_ramp(colours);
}

Pixel vary_colour(HslValue base, const ColourVariability& amounts) {
    Fixed hue = stray(FixRatio(hue_of(base), 256), amounts.hue);
    const Fixed saturation = stray(FixRatio(saturation_of(base), 255), amounts.saturation);
    const Fixed lightness = stray(FixRatio(lightness_of(base), 255), amounts.lightness);
    // Hue is a circle, while the other two stop at their ends. -0.1 becomes 0.9 here, and 1.1
    // gives 282, which the mask below turns into 26.
    if (hue < 0) hue += fixed_one;

    const auto to_byte = [](Fixed value) { return fixed_round(std::clamp(value, 0, fixed_one) * 255); };
    return hsl_to_rgb(make_hsl(fixed_round(hue * 256) & 0xFF, to_byte(saturation), to_byte(lightness)));
}

}  // namespace velloro

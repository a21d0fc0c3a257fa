#include "pack/sample_stroke.h"

#include <cmath>
#include <numbers>

#include "engine/libraries/sample_stroke.h"

namespace velloro {

// A wave that turns every way, drawn by a hand that speeds up, bears down and leans over, and then eases off again.
void pack_sample_stroke(const Path&, ResourceMap& file) {
    using std::numbers::pi;
    constexpr Pixel sky_blue = 0x6FA0D8;
    constexpr uint32_t ticks = 90;
    constexpr double margin = 26, amplitude = 56;

    SampleStroke stroke{.background_kind = BackgroundKind::colour_a, .background_colour_b = sky_blue};
    for (uint32_t tick = 0; tick <= ticks; ++tick) {
        const double time = static_cast<double>(tick) / ticks, along = time - std::sin(2 * pi * time) / 14;
        const double swell = std::sin(pi * along);
        stroke.points.push_back(
            {.x = real_to_fixed(margin + (SampleStroke::canvas_width - 2 * margin) * along),
             .y = real_to_fixed(SampleStroke::canvas_height / 2.0 - amplitude * std::sin(2 * pi * along)),
             .ticks = tick,
             .pressure = real_to_fixed(0.05 + 0.95 * swell),
             .tilt = real_to_fixed(swell),
             .bearing = real_to_fixed(along)});
    }
    save_sample_stroke(file, stroke);
}

}  // namespace velloro

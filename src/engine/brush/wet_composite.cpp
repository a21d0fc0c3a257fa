// How wet paint looks over the canvas, on the screen and when it dries.
#include <cmath>

#include "base/density.h"
#include "engine/brush/wet_layer.h"

namespace velloro {
namespace {

// The strength of the paint, in 256ths, for each wetness byte.
using WetCurve = std::array<uint16_t, 256>;

WetCurve render_build_pow_table(Fixed exponent) {
    constexpr double level_of_full_strength = 17;
    const double power = exponent == 0xFFFF ? 1.0 : fixed_to_real(exponent);
    WetCurve curve;
    for (size_t wetness = 0; wetness < curve.size(); ++wetness) {
        const int level = wetness / 4 + 1;
        curve[wetness] = std::min(256 * std::pow(level / level_of_full_strength, power), 65535.0);
    }
    return curve;
}

const WetCurve& wet_curve_table() {
    static Fixed exponent = fixed_one;
    static WetCurve curve = render_build_pow_table(exponent);
    if (exponent != wet_curve_setting()) {
        exponent = wet_curve_setting();
        curve = render_build_pow_table(exponent);
    }
    return curve;
}

}  // namespace

Fixed& wet_curve_setting() {
    static Fixed setting = fixed_one;
    return setting;
}

void composite_wet_row(std::span<Pixel> canvas, std::span<const Pixel> wet, int step) {
    const WetCurve& curve = wet_curve_table();
    const DensityTables& tables = density_tables();
    for (size_t i = 0; i < canvas.size(); i += step) {
        if (wet[i] == 0) continue;
        canvas[i] = keep_mask(add_density<8>(tables, canvas[i], wet[i], curve[mask_of(wet[i])]), canvas[i]);
    }
}

}  // namespace velloro

/*
 * Converts lengths and resolutions between pixels and the units shown to the user. Lengths go
 * through one factor, the pixels in a unit, except percent, which depends on the reference and not
 * on the resolution.
 */
#include "app/toolkit/units.h"

#include <cfloat>

#include "base/fixed.h"

namespace velloro {
namespace {

constexpr double centimetres_an_inch = 2.54;

double pixels_a_unit(int unit, double resolution) {
    switch (unit) {
    case Unit::inches: return resolution;
    case Unit::centimetres: return resolution / centimetres_an_inch;
    case Unit::points: return resolution / 72.27;
    // Twelve points make a pica: 72.27 / 12 is 6.0225.
    case Unit::picas: return resolution / 6.0225;
    case Unit::columns: return resolution * 2.0;
    // Pixels, and any code not listed, pass through unchanged.
    default: return 1;
    }
}

}  // namespace

double units_from_pixels(double pixels, int unit, double resolution, double reference) {
    return unit == Unit::percent ? pixels * 100 / reference : pixels / pixels_a_unit(unit, resolution);
}

double units_to_pixels(double value, int unit, double resolution, double reference) {
    return unit == Unit::percent ? value * reference / 100 : value * pixels_a_unit(unit, resolution);
}

// The half takes the sign of the value: 2.5 goes on as 3.0 and -2.5 as -3.0.
int round_to_int(double value) { return saturate_real(double_to_float(value) + (value < 0 ? -0.5 : 0.5)); }
// Clamped first, because converting a double beyond the range of float is undefined.
double double_to_float(double value) { return static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX)); }

// A centimetre holds fewer pixels than an inch, hence the division: 254 an inch is 100 a
// centimetre.
double inch_to_cm(double per_inch) { return double_to_float(per_inch) / centimetres_an_inch; }
double cm_to_inch(double per_centimetre) { return double_to_float(per_centimetre) * centimetres_an_inch; }

double resolution_in_unit(double per_inch, int unit) {
    return unit == ResolutionUnit::per_inch ? double_to_float(per_inch) : inch_to_cm(per_inch);
}

double resolution_per_inch(double shown, int unit) {
    return unit == ResolutionUnit::per_inch ? double_to_float(shown) : cm_to_inch(shown);
}

}  // namespace velloro

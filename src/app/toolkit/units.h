// The units in which the user gives lengths and resolutions.
#pragma once

#include <cstdint>

namespace velloro {

// The codes are stored in documents and preferences, and are the item numbers of the unit pop-ups and unit names.
namespace Unit {
inline constexpr int pixels = 1;
inline constexpr int inches = 2;
inline constexpr int centimetres = 3;
inline constexpr int points = 4;
inline constexpr int picas = 5;
inline constexpr int columns = 6;
inline constexpr int percent = 7;
}  // namespace Unit

namespace ResolutionUnit {
inline constexpr int per_inch = 1;
inline constexpr int per_centimetre = 2;
}  // namespace ResolutionUnit

// The resolution is in pixels an inch, and the reference is 100 percent in pixels. With either of them 0 the result
// may not be finite.
double units_from_pixels(double pixels, int unit, double resolution, double reference = 0);
double units_to_pixels(double value, int unit, double resolution, double reference = 0);

// Through single precision, halves away from zero; it saturates.
int round_to_int(double value);
double double_to_float(double value);

// These convert resolutions: pixels an inch to pixels a centimetre, and back.
double inch_to_cm(double per_inch);
double cm_to_inch(double per_centimetre);

// Between pixels an inch and a resolution as it is shown.
double resolution_in_unit(double per_inch, int unit);
double resolution_per_inch(double shown, int unit);

}  // namespace velloro

// From a pen's raw readings to pressure, tilt and bearing.
#pragma once

#include <vector>

#include "base/fixed.h"

namespace velloro {

// How the pressure answers to the hand. The tracking dialog sets it.
struct PressureResponse {
    Fixed pressure_scale = fixed_one;  // the share of the pen's range that gives full pressure
    Fixed pressure_exponent = 93061;

    friend bool operator==(const PressureResponse&, const PressureResponse&) = default;
};

// 0 to 1.0 for each raw pressure from 0 to `levels`. Those up to the threshold count as none.
std::vector<Fixed> build_pressure_table(int levels, int threshold, const PressureResponse& response);

struct PenTilt {
    Fixed tilt = 0;     // just under 1.0 at 75 degrees
    Fixed bearing = 0;  // in turns
};

// The raw values are -100 to 100, at seven for every five degrees.
PenTilt lookup_tilt(int tilt_x, int tilt_y);

}  // namespace velloro

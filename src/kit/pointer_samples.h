// Every position that the mouse or the pen reported while its button was down.
#pragma once

#include <cmath>
#include <optional>

#include "base/clock.h"
#include "base/geometry.h"

namespace velloro {

struct PointerSample {
    double x = 0;  // global, with a fraction from a pen
    double y = 0;
    double pressure = 0;  // 0 to 1
    Tick time = 0;
    bool from_pen = false;
    uint16_t time_fraction = 0;  // of the tick, in 65536ths

    Point pixel() const { return {static_cast<int>(std::floor(y)), static_cast<int>(std::floor(x))}; }
};

// The next sample of the press that the program took last, from the press itself on. Those of a later press wait until
// its mouse_down is taken, so two strokes never run into each other.
std::optional<PointerSample> take_pointer_sample();

}  // namespace velloro

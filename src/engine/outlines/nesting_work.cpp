/*
 * Turns the units counted so far into a place on the progress bar, then asks whether to stop.
 */
#include "engine/outlines/nesting_work.h"

#include <bit>
#include <cmath>

namespace velloro {

// The one added keeps the amount above zero, as look divides by it: 1000 edges give 1000 * 10 + 1.
uint64_t expected_nesting_work(uint64_t edges) { return edges * static_cast<uint64_t>(std::bit_width(edges)) + 1; }

void NestingWork::look() {
    next_look_ = units_ + look_every;
    if (stretch_.to > stretch_.from) {
        constexpr double doublings_to_half = 16;
        const double doublings = std::log2(1 + static_cast<double>(units_) / static_cast<double>(stretch_.expected));
        const double part = doublings / (doublings + doublings_to_half);
        progress_.update(stretch_.from + static_cast<int>(part * (stretch_.to - stretch_.from)));
    }
    if (progress_.stop_requested()) throw NestingStopped{};
}

}  // namespace velloro

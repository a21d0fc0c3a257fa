#include "engine/outlines/nesting_work.h"

#include <bit>

namespace velloro {

uint64_t expected_nesting_work(uint64_t edges) {
    constexpr uint64_t units_per_step = 256;  // for each edge and each halving of the edges
    return units_per_step * edges * static_cast<uint64_t>(std::bit_width(edges)) + 1;
}

void NestingWork::look() {
    next_look_ = units_ + look_every;
    if (stretch_.to > stretch_.from) {
        const double part = static_cast<double>(units_) / (static_cast<double>(units_) + stretch_.expected);
        progress_.update(stretch_.from + static_cast<int>(part * (stretch_.to - stretch_.from)));
    }
    if (progress_.stop_requested()) throw NestingStopped{};
}

}  // namespace velloro

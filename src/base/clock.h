// Time, in ticks of a sixtieth of a second.
#pragma once

#include <cstdint>

namespace velloro {

using Tick = int32_t;
inline constexpr Tick ticks_per_second = 60;

Tick TickCount();

// From now on the clock moves only through advance_clock, so that a run can be repeated exactly.
void use_virtual_clock(Tick now);
bool clock_is_virtual();
void advance_clock(Tick ticks);

}  // namespace velloro

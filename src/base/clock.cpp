#include "base/clock.h"

#include <chrono>
#include <optional>

namespace velloro {
namespace {

std::optional<Tick> virtual_now;

Tick real_now() {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, ticks_per_second>>;
    // The count starts somewhere in the first quarter hour: that seeds the random numbers differently in every run,
    // and leaves a year before it overflows.
    static const auto origin = steady_clock::now() - Ticks(1 + system_clock::now().time_since_epoch() / 1ms % 54000);
    return static_cast<Tick>(duration_cast<Ticks>(steady_clock::now() - origin).count());
}

}  // namespace

Tick TickCount() { return virtual_now ? *virtual_now : real_now(); }
void use_virtual_clock(Tick now) { virtual_now = now; }
bool clock_is_virtual() { return virtual_now.has_value(); }

void advance_clock(Tick ticks) {
    if (virtual_now) *virtual_now += ticks;
}

}  // namespace velloro

#pragma once

namespace velloro {

// The program leaves it only through ExitToShell.
[[noreturn]] void run_event_loop();

}  // namespace velloro

#pragma once

#include <string_view>

namespace velloro {

// Reports a fault of the program itself, and goes on. Without a handler the message goes to the standard error.
void DebugStr(std::string_view message);

using DebugHandler = void (*)(std::string_view message);
void set_debug_handler(DebugHandler handler);

}  // namespace velloro

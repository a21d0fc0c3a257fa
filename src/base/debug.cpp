#include "base/debug.h"

#include <cstdio>

namespace velloro {
namespace {

DebugHandler debug_handler = nullptr;

}  // namespace

void DebugStr(std::string_view message) {
    if (debug_handler) return debug_handler(message);
    std::fprintf(stderr, "debug: %.*s\n", static_cast<int>(message.size()), message.data());
}

void set_debug_handler(DebugHandler handler) { debug_handler = handler; }

}  // namespace velloro

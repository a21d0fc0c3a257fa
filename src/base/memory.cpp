/*
 * Keeps one process-wide total of claimed bytes and checks each MemoryClaim against the budget. It
 * only counts: no memory is allocated here.
 */
#include "base/memory.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace velloro {
namespace {

int64_t default_budget() {
    const char* setting = std::getenv("VELLORO_MEMORY_MB");
    // Text that is not a number reads as 0 and so falls back to a quarter of the physical memory.
    const int64_t megabytes = setting ? std::strtoll(setting, nullptr, 10) : 0;
    if (megabytes > 0) return std::min<int64_t>(megabytes, INT32_MAX) << 20;
    return int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) / 4;
}

struct Budget {
    int64_t total = default_budget();
    int64_t claimed = 0;
};

Budget& budget() {
    static Budget state;
    return state;
}

}  // namespace

int64_t memory_budget() { return budget().total; }
void set_memory_budget(int64_t bytes) { budget().total = bytes; }
int64_t FreeMem() { return std::max<int64_t>(budget().total - budget().claimed, 0); }

std::optional<MemoryClaim> MemoryClaim::make(int64_t bytes) {
    MemoryClaim claim;
    if (!claim.resize(bytes)) return std::nullopt;
    return claim;
}

bool MemoryClaim::resize(int64_t bytes) {
    // Shrinking gives a negative difference, which passes even when the budget was lowered below
    // what is claimed, so the destructor's resize(0) succeeds.
    if (bytes < 0 || bytes - bytes_ > FreeMem()) return false;
    budget().claimed += bytes - bytes_;
    bytes_ = bytes;
    return true;
}

}  // namespace velloro

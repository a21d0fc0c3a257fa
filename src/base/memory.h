// The memory budget: a quarter of the machine's memory, or $VELLORO_MEMORY_MB.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace velloro {

// Empties each, as a vector, and gives its memory back to the heap, which neither `clear` nor an assignment of `{}`
// does: both keep the room.
template <class... Containers>
void give_back(Containers&... containers) {
    ((containers = Containers()), ...);
}

int64_t memory_budget();
void set_memory_budget(int64_t bytes);

// What is left of the budget after all claims.
int64_t FreeMem();

// Counts a large block against the budget for as long as the claim lives. Small allocations are not counted.
class MemoryClaim {
public:
    MemoryClaim() = default;
    MemoryClaim(MemoryClaim&& other) noexcept : bytes_(std::exchange(other.bytes_, 0)) {}
    MemoryClaim& operator=(MemoryClaim&& other) noexcept {
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~MemoryClaim() { resize(0); }

    // Nothing when the budget cannot give that much.
    static std::optional<MemoryClaim> make(int64_t bytes);

    // False, and no change, when the budget cannot give the difference.
    bool resize(int64_t bytes);
    int64_t bytes() const { return bytes_; }

private:
    int64_t bytes_ = 0;
};

}  // namespace velloro

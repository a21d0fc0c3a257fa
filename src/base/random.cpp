/*
 * Two separate generators of the same kind, one behind the program's draws and one behind
 * Random(), start unseeded and take the clock at their first draw unless seed_random comes first.
 */
#include "base/random.h"

#include <cstdlib>

#include "base/clock.h"

namespace velloro {
namespace {

// The Park-Miller minimal standard generator.
class Sequence {
public:
    void seed(int32_t seed) {
        state_ = static_cast<uint32_t>(seed) % modulus;
        // Zero would stay zero under the multiplication and also means unseeded, so seeds 0 and
        // 0x7FFFFFFF start from here instead.
        if (state_ == 0) state_ = 0x1234567;
    }
    int32_t next() {
        if (state_ == 0) seed(TickCount());
        state_ = static_cast<uint32_t>(uint64_t{state_} * 16807 % modulus);
        return static_cast<int32_t>(state_);
    }

    uint32_t state() const { return state_; }
    void restore(uint32_t state) { state_ = state; }

private:
    static constexpr uint32_t modulus = 0x7FFFFFFF;
    uint32_t state_ = 0;  // 0 until it is seeded
};

Sequence program_sequence;
Sequence toolbox_sequence;

}  // namespace

int next_random() { return program_sequence.next() & 0xFFFF; }
int random16() { return program_sequence.next() >> 15; }
double random_unit() { return program_sequence.next() / 2147483647.0; }

Fixed random_noise() {
    // A mean of 32768 gives 0, and a mean of 0 gives 65536, which is 1.0.
    const int mean = (random16() + random16() + random16()) / 3;
    return std::abs(mean - 0x8000) * 2;
}

void seed_random(int32_t seed) {
    program_sequence.seed(seed);
    toolbox_sequence.seed(seed);
}

RandomDrawsAside::RandomDrawsAside() : saved_(program_sequence.state()) {}
// A saved 0 leaves the sequence unseeded again.
RandomDrawsAside::~RandomDrawsAside() { program_sequence.restore(saved_); }

int Random() {
    const auto value = static_cast<int16_t>(toolbox_sequence.next());
    return value == INT16_MIN ? 0 : value;
}

}  // namespace velloro

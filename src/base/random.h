// The program's one random sequence. Every brush and effect draws from it, so the order of draws decides a picture.
#pragma once

#include "base/fixed.h"

namespace velloro {

int next_random();     // the low 16 bits of the next state
int random16();        // 0 to 65535
double random_unit();  // between 0 and 1, neither included
Fixed random_noise();  // 0 to 1.0, most often near 0

// Unless this is called, the first draw seeds the sequence from the clock. It seeds the Toolbox's sequence too.
void seed_random(int32_t seed);

// While one lives, the program's sequence is drawn from as usual, and afterwards it goes on as if those draws had not
// been made: for what is only shown on the screen, which must not change what the brushes paint.
class RandomDrawsAside {
public:
    RandomDrawsAside();
    ~RandomDrawsAside();
    RandomDrawsAside(const RandomDrawsAside&) = delete;
    RandomDrawsAside& operator=(const RandomDrawsAside&) = delete;

private:
    uint32_t saved_;
};

// The Toolbox's own sequence, -32767 to 32767, which leaves the program's alone.
int Random();

}  // namespace velloro

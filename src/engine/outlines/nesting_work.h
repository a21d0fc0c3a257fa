// The work of one nesting, counted as it goes, and the way it is stopped.
#pragma once

#include <cstdint>

#include "base/progress.h"

namespace velloro {

// One meter of all the work of a nesting: each edge that a point test meets, each candidate tried, each step of the
// line (an edge that joins, leaves or crosses another), and each contact and toggle. Every so many units it asks the
// progress whether to stop; where it is told to, the nesting ends at once by throwing NestingStopped, and what it had
// found is lost.
class NestingWork {
public:
    explicit NestingWork(Progress& progress = no_progress()) : progress_(progress) {}

    void add(uint64_t units) {
        units_ += units;
        if (units_ >= next_look_) look();
    }
    uint64_t units() const { return units_; }

private:
    void look();

    // About a millisecond's work, so that a stop is seen at once.
    static constexpr uint64_t look_every = uint64_t{1} << 18;

    Progress& progress_;
    uint64_t units_ = 0, next_look_ = look_every;
};

struct NestingStopped {};

// About how many units of work a fill of E edges takes for each edge and each of log2 E: where few of its subpaths
// touch or cross others, its nesting stays within this many times E log2 E.
inline constexpr double work_for_each_edge_and_level = 16;

}  // namespace velloro

#include "engine/outlines/nesting_work.h"

namespace velloro {

void NestingWork::look() {
    next_look_ = units_ + look_every;
    if (progress_.stop_requested()) throw NestingStopped{};
}

}  // namespace velloro

// The keys that work on the current document.
#pragma once

#include "kit/events.h"

namespace velloro {

// A key without Command.
void doc_key_down(const EventRecord& event);

}  // namespace velloro

#pragma once

#include "kit/events.h"

namespace velloro {

// A key without Command that no menu item has taken.
void doc_key_down(const EventRecord& event);

}  // namespace velloro

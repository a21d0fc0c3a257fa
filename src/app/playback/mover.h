// The library Mover: copying, deleting and renaming items between two libraries of one kind.
#pragma once

#include "engine/libraries/library_items.h"

namespace velloro {

// The left side starts with the kind's current library, whose palette is brought up to date afterwards.
void run_library_mover(LibraryKind kind);

}  // namespace velloro

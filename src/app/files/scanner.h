// Acquire and Select Source: the program's side of the talk with a scanner's source.
#pragma once

#include "kit/twain.h"

namespace velloro {

// Finds out whether the source manager can be opened, which looks for no devices.
void init_twain(DsmEntry entry = DSM_ENTRY);

// False without a source manager, and while a source is at work.
bool twain_available();

void acquire_from_twain();
void select_twain_source();

}  // namespace velloro

// The palette that says what the paint bucket fills, and with what.
#pragma once

#include "engine/effects/fill/bucket_fill.h"

namespace velloro {

void create_fill_palette();

const FillSettings& fill_settings();

// For recorded scripts; another kind also chooses the bucket. False, and no change, when a code is out of range.
bool set_fill_settings(int kind, int source, int gradient_type);

}  // namespace velloro

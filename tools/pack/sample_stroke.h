#pragma once

#include "base/resource_file.h"

namespace velloro {

// What the stroke preview paints until the user draws in it.
void pack_sample_stroke(const Path& sources, ResourceMap& file);

}  // namespace velloro

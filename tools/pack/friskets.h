#pragma once

#include "base/resource_file.h"

namespace velloro {

// The shipped frisket library, from resources/libraries/friskets.toml.
void pack_friskets(const Path& sources, ResourceMap& file);

}  // namespace velloro

#pragma once

#include "base/resource_file.h"

namespace velloro {

// The brushes of libraries/brushes/, each with an icon that it has painted.
void pack_brushes(const Path& sources, ResourceMap& file);

}  // namespace velloro

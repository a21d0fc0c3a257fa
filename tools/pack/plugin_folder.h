#pragma once

#include "base/resource_file.h"

namespace velloro {

// Names a folder inside the program's own, so that the first start has nothing to ask.
void pack_plugin_folder(const Path& sources, ResourceMap& preferences);

}  // namespace velloro

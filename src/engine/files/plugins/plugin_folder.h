// The plug-in folder as the preferences file remembers it.
#pragma once

#include "base/resource_file.h"

namespace velloro {

// Nothing when the preferences do not say; an empty path when they say that there is none. A relative path lies in the
// program's folder.
std::optional<Path> stored_plugin_folder(const ResourceMap& preferences);

void store_plugin_folder(ResourceMap& preferences, const Path& folder);

}  // namespace velloro

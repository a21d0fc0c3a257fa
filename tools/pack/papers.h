#pragma once

#include "base/resource_file.h"

namespace velloro {

// Generates the papers of libraries/papers.toml.
void pack_papers(const Path& sources, ResourceMap& file);

}  // namespace velloro

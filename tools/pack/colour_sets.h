/*
 * Declares the packer that turns libraries/colour_sets.toml into colour set resources.
 */
#pragma once

#include "base/resource_file.h"

namespace velloro {

void pack_colour_sets(const Path& sources, ResourceMap& file);

}  // namespace velloro

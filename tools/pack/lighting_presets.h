/*
 * Declares the packer that turns libraries/lighting.toml into lighting preset resources.
 */
#pragma once

#include "base/resource_file.h"

namespace velloro {

void pack_lighting_presets(const Path& sources, ResourceMap& file);

}  // namespace velloro

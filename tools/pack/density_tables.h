/*
 * Declares the packer of the tables between channels and densities.
 */
#pragma once

#include "base/resource_file.h"

namespace velloro {

void pack_density_tables(const Path& sources, ResourceMap& file);

}  // namespace velloro

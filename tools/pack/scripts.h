/*
 * Declares the packers that turn look and session sources into resources.
 */
#pragma once

#include "base/resource_file.h"

namespace velloro {

void pack_looks(const Path& sources, ResourceMap& file);
void pack_sessions(const Path& sources, ResourceMap& file);

}  // namespace velloro

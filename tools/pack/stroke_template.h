/*
 * Declares the packer for a template of evenly spread points.
 */
#pragma once

#include "base/resource_file.h"

namespace velloro {

void pack_stroke_template(const Path& sources, ResourceMap& file);

}  // namespace velloro

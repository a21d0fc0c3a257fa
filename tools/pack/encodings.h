#pragma once

#include "base/resource_file.h"

namespace velloro {

// The two tables of Type 1 glyph names, from resources/outlines/encodings.
void pack_encodings(const Path& sources, ResourceMap& file);

}  // namespace velloro

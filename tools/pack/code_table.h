#pragma once

#include "base/resource_file.h"

namespace velloro {

// The Huffman table of native files that bring none of their own.
void pack_code_table(const Path& sources, ResourceMap& file);

}  // namespace velloro

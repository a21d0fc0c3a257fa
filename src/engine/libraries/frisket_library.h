// A frisket library: named sets of outlines, one resource each.
#pragma once

#include "base/result.h"
#include "engine/outlines/outline_block.h"

namespace velloro {

// In the order of their bytes, taken as signed.
std::vector<std::string> frisket_names(const ResourceMap& library);

// They come selected. A set that is not there has no outlines.
Result<OutlineList> load_frisket(const ResourceMap& library, std::string_view name);

// Takes the place of any set of that name. After a failure the library is as it was.
Result<void> store_frisket(ResourceFile& library, const std::string& name, const OutlineList& outlines);
Result<void> remove_frisket(ResourceFile& library, std::string_view name);

}  // namespace velloro

// Named sets of colour squares, which the preferences file keeps.
#pragma once

#include "base/resource_file.h"
#include "engine/brush/variant.h"

namespace velloro {

inline constexpr OSType colour_set_type = os_type("ARPL");

// Nothing when the resource is too short.
std::optional<ColourSet> read_colour_set(const Resource& resource);
Bytes make_colour_set(const ColourSet& squares);

// Under a new id, in place of any set of that name.
void store_colour_set(ResourceMap& file, const std::string& name, const ColourSet& squares);

}  // namespace velloro

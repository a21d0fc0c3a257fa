// Named lightings, kept in the preferences file: a 'LITE' resource each, and a thumbnail as a 'LITP' of the same name.
#pragma once

#include "base/resource_file.h"
#include "engine/effects/lighting.h"

namespace velloro {

// In the order in which they are offered.
std::vector<std::string> lighting_preset_names(const ResourceMap& file);

bool has_lighting_preset(const ResourceMap& file, std::string_view name);

// Nothing when it is missing or damaged. The lights come back in reverse order.
std::optional<Lighting> load_lighting_preset(const ResourceMap& file, std::string_view name);

// As a picture; empty when there is none.
Bytes lighting_preset_thumbnail(const ResourceMap& file, std::string_view name);

// Takes the place of a preset of that name. Its id, and so its place in the order, is any free one unless it is given.
void save_lighting_preset(ResourceMap& file, std::string_view name, const Lighting& lighting,
                          std::optional<int> id = {});

}  // namespace velloro

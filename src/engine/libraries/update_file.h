#pragma once

#include "base/resource_file.h"
#include "base/result.h"

namespace velloro {

// What to tell the user when a resource file could not be written.
Result<void> write_result(ResError error, const Path& file);

// ResourceFile::update, with a failure that the user can act on.
Result<void> update_file(ResourceFile& file, const std::function<void(ResourceMap&)>& change);

// For use within an update. When no id is left it gives one that makes the update fail as too large.
inline int unused_id(const ResourceMap& map, OSType type, int lowest = 128) {
    return map.UniqueID(type, lowest).value_or(INT16_MAX + 1);
}

}  // namespace velloro

#pragma once

#include "base/resource_file.h"
#include "base/result.h"

namespace velloro {

// What to tell the user when a resource file could not be written.
Result<void> write_result(ResError error, const Path& file);

// ResourceFile::update, with a failure that the user can act on.
Result<void> update_file(ResourceFile& file, const std::function<void(ResourceMap&)>& change);

}  // namespace velloro

#pragma once

#include <optional>

#include "base/files.h"

namespace velloro {

// Shows all pictures of the folder as a grid of thumbnails. Nothing when cancelled.
std::optional<Path> image_browser_dialog(const Path& folder);

}  // namespace velloro

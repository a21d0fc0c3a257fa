#pragma once

#include <optional>

#include "base/files.h"

namespace velloro {

// The Open dialog for pictures, with its preview and its way to the browser. Nothing when cancelled.
std::optional<Path> ask_image_file();

}  // namespace velloro

// Which of the mounted file systems holds the swap file.
#pragma once

#include <string>

#include "kit/program_folder.h"

namespace velloro {

// The place in `volumes` of the one that the preferences name; else 0, which is the default volume.
size_t find_volume(const std::vector<Volume>& volumes, const std::string& stored_name);

// For the next swap file that is made.
void use_swap_volume(const std::string& stored_name);

}  // namespace velloro

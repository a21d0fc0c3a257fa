// Asking for files, each kind in the folder where the user last found one.
#pragma once

#include "base/resource_file.h"

namespace velloro {

// In their stored order.
enum class Folder { images, unused, fonts, libraries, eps, sessions };

// Empty when none is remembered.
Path& remembered_folder(Folder folder);

void load_remembered_folders(const ResourceMap& preferences);
void store_remembered_folders(ResourceMap& preferences);

// Nothing when cancelled. Choosing a file makes its folder the remembered one.
std::optional<Path> ask_open_file(TextId prompt, std::vector<OSType> types, Folder folder);

// Makes an empty library of that type, unless the user names one that exists.
std::optional<Path> ask_new_file(TextId prompt, OSType type, Folder folder);

// With a New button, which makes an empty library of the first type.
std::optional<Path> ask_open_or_new_file(TextId prompt, std::vector<OSType> types, Folder folder);

}  // namespace velloro

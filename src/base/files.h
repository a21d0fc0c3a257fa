#pragma once

#include <filesystem>
#include <optional>

#include "base/bytes.h"

namespace velloro {

using Path = std::filesystem::path;

// Nothing when the file is no regular file, cannot be read, or is longer than max_size.
std::optional<Bytes> read_file(const Path& path, size_t max_size = size_t{1} << 30);

// Writes a new file beside the old one and renames it into place, so a failure leaves the old one as it was.
bool replace_file(const Path& path, ByteSpan contents);

// Its entries other than folders, sorted; none when it cannot be read.
std::vector<Path> files_in_folder(const Path& folder);

// The entry of the folder that has this name in any letter case; folder / name when there is none.
Path find_ignoring_case(const Path& folder, std::string_view name);

}  // namespace velloro

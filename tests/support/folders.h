#pragma once

#include "base/files.h"

namespace velloro {

// A file of tests/data.
Path test_data(std::string_view name);

// A new, empty folder that goes away with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const Path& path() const { return path_; }
    Path operator/(const Path& name) const { return path_ / name; }

    // Makes a file in the folder, and gives its path.
    Path write(const Path& name, ByteSpan contents) const;
    Path write(const Path& name, std::string_view text) const { return write(name, as_bytes(text)); }

private:
    Path path_;
};

}  // namespace velloro

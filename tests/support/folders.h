#pragma once

#include <sys/resource.h>

#include "base/files.h"
#include "base/scoped.h"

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

// No file can grow beyond this size while the result lives, nor be written there: as good as a full disk. Programs
// started meanwhile have the same limit.
inline auto limit_file_size(rlim_t bytes) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit limit{bytes, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    return AtScopeEnd([saved] { setrlimit(RLIMIT_FSIZE, &saved); });
}

}  // namespace velloro

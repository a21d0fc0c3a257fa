/*
 * Finds the program's folder from environment variables, fills it from the installed seed, locks
 * it, and looks for file systems that can take large files. The variables are read afresh at each
 * call and nothing is cached. A lookup that fails yields an empty path, an empty optional or a
 * default, so callers go on with what could be found.
 */
#include "kit/program_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mntent.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/interface_resources.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

Path path_in_environment(const char* variable) {
    const char* const value = std::getenv(variable);
    return value ? value : "";
}

// An unset, empty or relative value gives way to the default: with HOME=/home/user, an unset
// XDG_DATA_HOME gives /home/user/.local/share.
Path user_folder(const char* variable, const char* default_in_home) {
    const Path folder = path_in_environment(variable);
    return folder.is_absolute() ? folder : path_in_environment("HOME") / default_in_home;
}

// Files already in place are never overwritten, so the user's own changes survive. A file that
// fails makes the result false, but the rest are still tried.
bool copy_what_is_missing(const Path& from, const Path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    bool complete = !error;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const Path target = find_ignoring_case(to, entry.path().filename().string());
        if (entry.is_directory(error)) {
            complete &= copy_what_is_missing(entry.path(), target);
        } else if (!fs::exists(target, error)) {
            const std::optional<Bytes> contents = read_file(entry.path());
            complete &= contents && replace_file(target, *contents);
        }
    }
    return complete;
}

std::optional<dev_t> device_of(const Path& path) {
    struct stat facts;
    return stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode) ? std::optional(facts.st_dev) : std::nullopt;
}

// Those that store files on a disk. Looking at a network's could block.
std::vector<Path> mount_points() {
    std::vector<Path> points{"/"};
    FILE* const table = setmntent("/proc/self/mounts", "r");
    if (!table) return points;
    while (const mntent* entry = getmntent(table)) {
        // This leaves out proc, tmpfs and network shares. The root may come up twice, which does
        // no harm because writable_volumes() lists a device once.
        if (std::string_view(entry->mnt_fsname).starts_with("/dev/")) points.emplace_back(entry->mnt_dir);
    }
    endmntent(table);
    return points;
}

// Climbs until the parent is on another device: /home/user/.cache gives /home if that is a mount
// of its own. The path must be free of symbolic links, since parent_path() only cuts the text.
Path mount_point_of(Path folder) {
    while (folder.has_relative_path() && device_of(folder.parent_path()) == device_of(folder)) {
        folder = folder.parent_path();
    }
    return folder;
}

}  // namespace

Path program_folder() {
    const Path chosen = path_in_environment("VELLORO_HOME");
    std::error_code error;
    return fs::absolute(chosen.empty() ? user_folder("XDG_DATA_HOME", ".local/share") / "velloro" : chosen, error);
}

bool seed_program_folder() { return copy_what_is_missing(installed_data_folder() / "seed", program_folder()); }

// The lock is on the folder itself and the system drops it with the process, so none is ever stale.
ProgramFolderLock::ProgramFolderLock() {
    std::error_code error;
    fs::create_directories(program_folder(), error);
    // A child process that inherited the descriptor would keep the lock after this process ended,
    // hence O_CLOEXEC.
    descriptor_ = open(program_folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only EWOULDBLOCK means another holder. A folder that cannot be opened, or a file system
    // without locks, does not count as in use.
    held_by_another_ = descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

ProgramFolderLock::~ProgramFolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

std::vector<Volume> writable_volumes() {
    std::error_code error;
    const Path cache = user_folder("XDG_CACHE_HOME", ".cache");
    fs::create_directories(cache, error);

    std::vector<Path> folders{cache, "/var/tmp", fs::temp_directory_path(error)};
    for (const Path& point : mount_points()) folders.push_back(point);

    std::vector<Volume> volumes;
    std::set<dev_t> listed;
    for (const Path& folder : folders) {
        const std::optional<dev_t> device = device_of(folder);
        // The device is recorded last, so a folder that cannot be written to does not use up its
        // device for a later one that can.
        if (!device || access(folder.c_str(), W_OK | X_OK) != 0 || !listed.insert(*device).second) continue;
        const fs::space_info space = fs::space(folder, error);
        const int64_t free_bytes = error ? 0 : static_cast<int64_t>(space.available);
        volumes.push_back({mount_point_of(fs::canonical(folder, error)).string(), folder, free_bytes});
    }
    return volumes;
}

}  // namespace velloro

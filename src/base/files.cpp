#include "base/files.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"

namespace velloro {
namespace {

bool write_all(int descriptor, ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

std::optional<Bytes> read_file(const Path& path, size_t max_size) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > max_size) return std::nullopt;

    Bytes contents(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(contents.data()), std::ssize(contents))) return std::nullopt;
    return contents;
}

bool replace_file(const Path& path, ByteSpan contents) {
    std::string temporary = path.parent_path() / ".velloro-XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;

    struct stat old {};
    fchmod(descriptor, stat(path.c_str(), &old) == 0 ? old.st_mode : 0644);
    const bool written = write_all(descriptor, contents) && fsync(descriptor) == 0;
    if (close(descriptor) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

std::vector<Path> files_in_folder(const Path& folder) {
    std::vector<Path> files;
    std::error_code error, ignored;
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (!entry->is_directory(ignored)) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

Path find_ignoring_case(const Path& folder, std::string_view name) {
    std::error_code error;
    if (std::filesystem::exists(folder / name, error)) return folder / name;
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (equal_ignoring_case(entry->path().filename().string(), name)) return entry->path();
    }
    return folder / name;
}

}  // namespace velloro

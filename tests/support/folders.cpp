/*
 * Finds test data, and manages a scratch folder that is made in the constructor and removed in the
 * destructor.
 */
#include "support/folders.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace velloro {

Path test_data(std::string_view name) { return Path(VELLORO_TEST_DATA) / name; }

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "velloro-test-XXXXXX";
    // mkdtemp overwrites the six X in place, so path_ is set only afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, remove_all reports file errors without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Path ScratchFolder::write(const Path& name, ByteSpan contents) const {
    const Path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << as_text(contents))) throw std::runtime_error("cannot write a file");
    return file;
}

}  // namespace velloro

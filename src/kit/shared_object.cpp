/*
 * Loads a shared object and ties its lifetime to a shared_ptr, whose last copy calls dlclose.
 */
#include "kit/shared_object.h"

#include <dlfcn.h>

namespace velloro {

std::optional<SharedObject> SharedObject::load(const Path& file) {
    std::error_code error;
    // Given a bare name without a slash, dlopen would look in the system's library folders.
    const Path absolute = std::filesystem::absolute(file, error);
    if (!std::filesystem::is_regular_file(absolute, error)) return {};
    void* const handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {};
    return SharedObject(std::shared_ptr<void>(handle, dlclose));
}

void* SharedObject::address_of(const char* name) const { return dlsym(handle_.get(), name); }

}  // namespace velloro

// Code that is loaded while the program runs: plug-ins and tablet modules.
#pragma once

#include <memory>
#include <optional>

#include "base/files.h"

namespace velloro {

// Stays loaded for as long as a copy of it lives.
class SharedObject {
public:
    // Loads just that file: no search path is used. Nothing when it is no shared object of this machine.
    static std::optional<SharedObject> load(const Path& file);

    // Null when it exports no such name. T is the type of the function or the variable.
    template <class T>
    T* symbol(const char* name) const {
        return reinterpret_cast<T*>(address_of(name));
    }

private:
    explicit SharedObject(std::shared_ptr<void> handle) : handle_(std::move(handle)) {}
    void* address_of(const char* name) const;

    std::shared_ptr<void> handle_;
};

}  // namespace velloro

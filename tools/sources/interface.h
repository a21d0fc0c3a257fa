// Compiling the sources of VELLORO.RSR, as resources/README.md describes them.
#pragma once

#include <map>
#include <string>

#include "base/resource_file.h"

namespace velloro {

struct CompiledInterface {
    ResourceMap resources;
    std::map<Path, std::string> headers;  // by the path that includes them
};

CompiledInterface compile_interface(const Path& sources);

}  // namespace velloro

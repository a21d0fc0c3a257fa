// The open files of recorded sessions and of brush looks. At the start both are the preferences file.
#pragma once

#include "base/result.h"
#include "engine/libraries/script_chain.h"

namespace velloro {

// A look's script, its picture and its sample stroke share its name.
inline constexpr OSType look_picture_type = os_type("PICT");

struct ScriptLibraries {
    ResourceFileRef session_library_ref;
    ResourceFileRef looks_library_ref;

    const ResourceMap& file_of(const ChainTypes& chain) const {
        return (chain == session_chain ? session_library_ref : looks_library_ref)->map();
    }
};
ScriptLibraries& script_libraries();

// After a failure the previous file stays open.
Result<> open_session_library(const Path& file);
Result<> open_looks_library(const Path& file);

// The heads, by name.
std::vector<const Resource*> list_sessions();

// In bytes.
size_t get_session_size(int head_id);

}  // namespace velloro

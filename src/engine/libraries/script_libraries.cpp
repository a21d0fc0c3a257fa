/*
 * Swaps in the files that sessions and looks are read from, and lists and measures the sessions
 * through the one shared ScriptLibraries, so that each query goes to the file opened last.
 */
#include "engine/libraries/script_libraries.h"

#include "resources/materials/libraries.h"
#include "resources/playback/libraries.h"

namespace velloro {
namespace {

Result<> open_into(ResourceFileRef& library, const Path& file, TextId failure) {
    // Opened into a local first, so that `library` is replaced only once there is a file to
    // replace it.
    ResourceFileRef opened = open_resource_file(file);
    if (!opened) return Failure{failure, file.filename()};
    library = std::move(opened);
    return {};
}

}  // namespace

ScriptLibraries& script_libraries() {
    static ScriptLibraries libraries;
    return libraries;
}

Result<> open_session_library(const Path& file) {
    return open_into(script_libraries().session_library_ref, file, Message::cannot_open_sessions);
}

Result<> open_looks_library(const Path& file) {
    return open_into(script_libraries().looks_library_ref, file, Message::cannot_open_library);
}

std::vector<const Resource*> list_sessions() {
    return script_libraries().file_of(session_chain).sorted_by_name(session_chain.head);
}

size_t get_session_size(int head_id) {
    // Reads the whole chain to measure it; one that gives nothing counts as 0 bytes.
    return read_chain(script_libraries().file_of(session_chain), session_chain, head_id).value_or(Bytes()).size();
}

}  // namespace velloro

// Writes the headers of resource names. One that has not changed is left alone, so that its users are not recompiled.
#include "sources/interface.h"
#include "sources/source.h"

namespace velloro {
namespace {

void write_headers(const Path& sources, const Path& output) {
    for (const auto& [name, text] : compile_interface(sources).headers) {
        const Path header = output / name;
        const std::optional<Bytes> old = read_file(header);
        if (old && as_text(*old) == text) continue;
        std::filesystem::create_directories(header.parent_path());
        if (!replace_file(header, as_bytes(text))) throw SourceError("cannot write " + header.string());
    }
}

}  // namespace
}  // namespace velloro

int main(int argc, char** argv) { return velloro::run_tool(velloro::write_headers, argc, argv); }

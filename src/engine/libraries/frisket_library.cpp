/*
 * Keeps each outline set as one resource whose name is the set's name. Reading looks at a resource
 * map directly, while storing and removing hand update_file a function that edits the map. Storing
 * encodes the outlines and picks an id before that, so a failure in either step leaves the library
 * untouched.
 */
#include "engine/libraries/frisket_library.h"

#include "engine/libraries/update_file.h"
#include "resources/outlines/library.h"

namespace velloro {

std::vector<std::string> frisket_names(const ResourceMap& library) {
    return names_of(library.sorted_by_name(outline_block_type));
}

Result<OutlineList> load_frisket(const ResourceMap& library, std::string_view name) {
    const Resource* set = library.find_named(outline_block_type, name);
    if (!set) return OutlineList{};
    std::optional<OutlineList> outlines = read_outline_resource(set->data);
    if (!outlines) return Failure{FrisketError::damaged, std::string(name)};
    return std::move(*outlines);
}

Result<void> store_frisket(ResourceFile& library, const std::string& name, const OutlineList& outlines) {
    std::optional<Bytes> block = build_outline_block(outlines);
    if (!block) return FrisketError::too_intricate;
    // Picked while an old set of this name still holds its own id, so a set that is replaced moves
    // to another one.
    const std::optional<int> id = library.map().UniqueID(outline_block_type);
    if (!id) return write_result(ResError::too_large, library.path());
    return update_file(library, [&](ResourceMap& map) {
        map.remove_named(outline_block_type, name);
        map.put({outline_block_type, *id, name, std::move(*block)});
    });
}

Result<void> remove_frisket(ResourceFile& library, std::string_view name) {
    const Resource* set = library.map().find_named(outline_block_type, name);
    if (!set) return {};
    return update_file(library, [id = set->id](ResourceMap& map) { map.remove(outline_block_type, id); });
}

}  // namespace velloro

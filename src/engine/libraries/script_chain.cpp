/*
 * Stores a long script as a run of resources with consecutive ids and finds it again by its head.
 * No length is stored: a chain goes on for as long as the next id holds a chunk. Adding and
 * removing therefore both have to keep the ids of different chains apart.
 */
#include "engine/libraries/script_chain.h"

namespace velloro {

std::vector<const Resource*> chain_resources(const ResourceMap& file, const ChainTypes& types, int head_id) {
    std::vector<const Resource*> chain;
    // With a head at 5, chunks at 6 and 7 and another head at 8, the search for a chunk 8 fails
    // and ends the chain.
    for (const Resource* link = file.find(types.head, head_id); link; link = file.find(types.chunk, link->id + 1)) {
        chain.push_back(link);
    }
    return chain;
}

std::optional<Bytes> read_chain(const ResourceMap& file, const ChainTypes& types, int head_id) {
    const std::vector<const Resource*> chain = chain_resources(file, types, head_id);
    if (chain.empty()) return std::nullopt;
    ByteWriter script;
    for (const Resource* link : chain) script.bytes(link->data);
    return script.take();
}

int next_library_item_id(const ResourceMap& file, const ChainTypes& types) {
    int next = types.first_id;
    for (const OSType type : {types.head, types.chunk}) {
        for (const Resource* resource : file.of_type(type)) next = std::max(next, resource->id + 1);
    }
    return next;
}

std::optional<int> add_chain(ResourceMap& file, const ChainTypes& types, const std::string& name,
                             std::vector<Bytes> pieces) {
    const int head_id = next_library_item_id(file, types);
    // Tested before anything is stored. From 32766 two pieces still fit, three do not.
    if (head_id + std::ssize(pieces) - 1 > INT16_MAX) return std::nullopt;
    int id = head_id;
    for (Bytes& piece : pieces) {
        const bool is_head = id == head_id;
        file.put({is_head ? types.head : types.chunk, id++, is_head ? name : "", std::move(piece)});
    }
    return head_id;
}

void remove_chain(ResourceMap& file, const ChainTypes& types, int head_id) {
    // Measured while the head is still there, since without it the chain would come out empty and
    // its chunks would stay behind.
    const int length = std::ssize(chain_resources(file, types, head_id));
    file.remove(types.head, head_id);
    for (int chunk = 1; chunk < length; ++chunk) file.remove(types.chunk, head_id + chunk);
}

}  // namespace velloro

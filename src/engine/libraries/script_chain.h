// How recorded sessions and brush looks are stored: a named head resource, and unnamed chunks with the ids after it.
#pragma once

#include "base/resource_file.h"

namespace velloro {

struct ChainTypes {
    OSType head;
    OSType chunk;
    int first_id;  // of the first chain in an empty file

    friend constexpr bool operator==(const ChainTypes&, const ChainTypes&) = default;
};

inline constexpr ChainTypes session_chain{os_type("RECS"), os_type("RECC"), 0};
inline constexpr ChainTypes look_chain{os_type("BLKS"), os_type("BLKC"), 1};

// The head and its chunks, up to the first id that is missing. Empty when there is no such head.
std::vector<const Resource*> chain_resources(const ResourceMap& file, const ChainTypes& types, int head_id);

// Their data end to end: where one chunk ends and the next begins means nothing.
std::optional<Bytes> read_chain(const ResourceMap& file, const ChainTypes& types, int head_id);

// One more than the highest id of any head or chunk.
int next_library_item_id(const ResourceMap& file, const ChainTypes& types);

// Stores the pieces as a new chain and gives its id; nothing, and no change, when the ids run out.
std::optional<int> add_chain(ResourceMap& file, const ChainTypes& types, const std::string& name,
                             std::vector<Bytes> pieces);

void remove_chain(ResourceMap& file, const ChainTypes& types, int head_id);

}  // namespace velloro

#include "pack/code_table.h"

#include <map>

#include "engine/files/native_chunks.h"

namespace velloro {

// Stored files depend on this table: it must never change.
void pack_code_table(const Path&, ResourceMap& file) {
    // Samples are differences, so most lie near 0 or, wrapped around, near 255.
    std::multimap<int, uint16_t> links_by_weight;
    for (int sample = 0; sample < 256; ++sample) {
        const int distance = std::min(sample, 256 - sample) + 1;
        links_by_weight.emplace(1'000'000 / (distance * distance), leaf_link | sample);
    }

    // The two rarest join under a new node. Nodes are numbered backwards, so that the last, the root, is node 0.
    CodeTable table(2 * 255);
    for (int node = 254; node >= 0; --node) {
        int weight = 0;
        for (const int bit : {0, 1}) {
            const auto rarest = links_by_weight.extract(links_by_weight.begin());
            table[2 * node + bit] = rarest.mapped();
            weight += rarest.key();
        }
        links_by_weight.emplace(weight, 4 * node);
    }

    ByteWriter words(memory_order);
    for (const uint16_t link : table) words.u16(link);
    file.put({.type = code_table_type, .id = 0, .data = words.take()});
}

}  // namespace velloro

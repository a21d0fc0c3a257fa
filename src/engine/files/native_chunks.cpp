/*
 * Loads the code table of the native format and decodes the two packed kinds of chunk.
 * load_huffman_table brings a table from the file into the form with leaf links, which
 * decode_huffman_chunk then walks from the root for each sample. Run-length chunks need no table.
 * Both decoders fill the caller's span and report damage by returning false.
 */
#include "engine/files/native_chunks.h"

#include "base/interface_resources.h"

namespace velloro {
namespace {

constexpr int most_nodes = 511;
constexpr uint16_t leaf_mark = 0xFFFF;  // in a file, the first word of a node that is a leaf

enum class RunOperation { literals, repeat };

// Where the links of the node that this link leads to lie in the table.
constexpr size_t first_link_of(uint16_t link) { return link / 4 * 2; }

CodeTable read_links(ByteSpan bytes, ByteOrder order) {
    CodeTable links(bytes.size() / 4 * 2);
    ByteReader in(bytes, order);
    for (uint16_t& link : links) link = in.u16();
    return links;
}

CodeTable fold_leaves(const CodeTable& stored) {
    CodeTable table = stored;
    for (uint16_t& link : table) {
        const size_t child = first_link_of(link);
        // Link 12 leads to node 3, whose words are at 6 and 7. If these are 0xFFFF and 0x0041, the
        // link becomes 0x8041, which saves the decoder a step. The test reads stored, so links
        // already folded cannot affect it.
        if (child < stored.size() && stored[child] == leaf_mark) link = leaf_link | (stored[child + 1] & 0xFF);
    }
    return table;
}

}  // namespace

std::optional<CodeTable> load_huffman_table(FileStream& stream, int node_count) {
    if (node_count <= 0) {
        const Resource* resource = app_resources().find(code_table_type, 0);
        // This table is not folded, so the resource must already hold leaf links.
        return resource ? std::optional(read_links(resource->data, memory_order)) : std::nullopt;
    }
    if (node_count > most_nodes) return std::nullopt;
    const CodeTable stored = read_links(stream.read(node_count * 4), ByteOrder::big);
    return stream.ok() ? std::optional(fold_leaves(stored)) : std::nullopt;
}

bool decode_huffman_chunk(ByteSpan data, const CodeTable& table, std::span<uint8_t> samples) {
    size_t bit = 0;
    for (uint8_t& sample : samples) {
        uint16_t link = 0;
        // Each step uses up one bit, highest first, so even links that form a circle end when the
        // data does.
        for (; !(link & leaf_link); ++bit) {
            if (bit / 8 == data.size() || first_link_of(link) >= table.size()) return false;
            link = table[first_link_of(link) + (data[bit / 8] >> (7 - bit % 8) & 1)];
        }
        sample = static_cast<uint8_t>(link);
    }
    return true;
}

bool decode_rle_chunk(ByteSpan data, std::span<uint8_t> samples) {
    ByteReader in(data);
    while (in.remaining() > 1) {
        const auto operation = static_cast<RunOperation>(in.u8());
        // The count byte is one less than the run: 1, 4, 7 gives five samples of 7. A single byte
        // left at the end is passed over as padding.
        const size_t count = in.u8() + 1;
        if (count > samples.size()) return false;
        switch (operation) {
        case RunOperation::literals: std::ranges::copy(in.bytes(count), samples.begin()); break;
        case RunOperation::repeat: std::fill_n(samples.begin(), count, in.u8()); break;
        default: return false;
        }
        samples = samples.subspan(count);
    }
    return in.ok() && samples.empty();
}

}  // namespace velloro

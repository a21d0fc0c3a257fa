// The coded rows of the native format. A chunk gives all samples of its row but the first.
#pragma once

#include "engine/files/file_stream.h"

namespace velloro {

inline constexpr OSType code_table_type = os_type("QHUF");

// Two links for each node, the root first: for a 0 bit and for a 1 bit. A link is four times the number of a node, or
// leaf_link with a sample in its low byte.
using CodeTable = std::vector<uint16_t>;
inline constexpr uint16_t leaf_link = 0x8000;

// The file's own table, or the program's when the count is not above 0. Nothing when it is damaged.
std::optional<CodeTable> load_huffman_table(FileStream& stream, int node_count);

// False unless the data gives exactly the samples that are asked for.
bool decode_huffman_chunk(ByteSpan data, const CodeTable& table, std::span<uint8_t> samples);
bool decode_rle_chunk(ByteSpan data, std::span<uint8_t> samples);

}  // namespace velloro

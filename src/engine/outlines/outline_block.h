// Outlines as they are stored in frisket libraries and recorded sessions: 32-bit words that point at one another by
// byte offsets. Only the points, the nesting and the polarity are kept.
#pragma once

#include "base/resource_file.h"
#include "engine/outlines/outline.h"

namespace velloro {

// The resource type, and the block's first word.
inline constexpr OSType outline_block_type = os_type("QVKT");

// Nothing when the layout cannot hold the outlines.
std::optional<Bytes> build_outline_block(const OutlineList& list);

// The outlines come selected. Nothing when the block does not begin with its type, or is damaged.
std::optional<OutlineList> read_outline_block(ByteSpan block, ByteOrder order = memory_order);

// A library's resource: a block, or else the bare points of one closed polygon.
std::optional<OutlineList> read_outline_resource(ByteSpan data);

}  // namespace velloro

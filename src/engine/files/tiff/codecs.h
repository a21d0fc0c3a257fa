// The compression methods of TIFF. Each gives nothing when its data is damaged or ends early.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace velloro {

// Strings are copied in whole blocks, so the decoder needs this much room beyond its limit.
inline constexpr size_t lzw_slack = 16;

// Decodes a whole strip into all of `out` but the slack at most, and gives the number of bytes decoded.
std::optional<size_t> tiff_lzw_decode_strip(ByteSpan source, std::span<uint8_t> out);

// These decode one row of `width` pixels, and give the number of source bytes used.
std::optional<size_t> ccitt_decode_row(ByteSpan source, std::span<uint8_t> row, int width);
std::optional<size_t> thunderscan_decode_row(ByteSpan source, std::span<uint8_t> row, int width);

}  // namespace velloro

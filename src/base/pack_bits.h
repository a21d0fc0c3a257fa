// The PackBits run-length code of PICT, TIFF and Photoshop files.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace velloro {

// Fills `out`, and gives the number of source bytes used. Nothing when the source ends first or a run does not fit.
// Runs and literals count units of `unit` bytes.
std::optional<size_t> UnpackBits(ByteSpan source, std::span<uint8_t> out, size_t unit = 1);

Bytes PackBits(ByteSpan source);

}  // namespace velloro

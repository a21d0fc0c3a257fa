// The byte order of the program's own resource types.
#pragma once

#include "base/bytes.h"
#include "base/resource_ids.h"

namespace velloro {

enum class SwapDirection { before_write, after_read };

// Reverses the numeric fields of a resource of one of the program's own types, between the stored order (most
// significant byte first) and memory_order. Fields that are not wholly inside the data, and other types, stay.
void MYAPPBYTESWAP(SwapDirection direction, OSType type, std::span<uint8_t> data);

}  // namespace velloro

// Changing the size of a picture that is read and written a row at a time.
#pragma once

#include <functional>
#include <span>

#include "base/pixel.h"

namespace velloro {

// Fills the buffer with the next source row.
using RowReader = std::function<void(std::span<Pixel> row)>;
// Stores the next target row.
using RowWriter = std::function<void(std::span<const Pixel> row)>;

// Shrinks by averaging areas, and otherwise interpolates cubically. The mask byte is treated like the colours. Rows go
// both ways in order and once each. False, with no row written, for a side outside 1 to 32767 or without memory.
[[nodiscard]] bool resample_rows(int source_rows, int source_width, int target_rows, int target_width,
                                 const RowReader& read, const RowWriter& write);

}  // namespace velloro

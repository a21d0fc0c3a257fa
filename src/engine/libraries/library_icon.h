// The size of the pictures by which brushes and papers are chosen.
#pragma once

#include "base/geometry.h"

namespace velloro {

inline constexpr Rect library_icon_bounds = Rect::of_size(65, 64);

}  // namespace velloro

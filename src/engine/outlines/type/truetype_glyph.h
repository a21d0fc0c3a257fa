#pragma once

#include "base/font_outline.h"
#include "engine/outlines/type/glyph.h"

namespace velloro {

// The size at which to ask the system for an outline: the units in its em.
inline constexpr int truetype_em = 31;

// Sets it with its origin at the pen, and its em `height` pixels high.
Glyph glyph_outline_to_path(const FontOutline& outline, FixedPoint pen, Fixed height);

}  // namespace velloro

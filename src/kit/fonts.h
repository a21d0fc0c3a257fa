// The installed TrueType fonts, and the outlines of their characters.
#pragma once

#include <string>

#include "base/font_outline.h"

namespace velloro {

// Each a family with its style, as "DejaVu Sans Bold", in alphabetical order.
std::vector<std::string> truetype_font_names();

// Unhinted, with an em of `size` units. A character that the font lacks gives the font's sign for that. Nothing when
// the font or the glyph cannot be read.
std::optional<FontOutline> GetGlyphOutline(const std::string& font_name, char32_t character, int size);

}  // namespace velloro

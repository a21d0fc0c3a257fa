// The one font and size that the text tool types in. There is no font until the user has chosen one.
#pragma once

#include <optional>

#include "engine/outlines/type/glyph.h"

namespace velloro {

bool font_is_loaded();

// Of the em, in the pixels of a picture with that many to an inch.
Fixed text_height(double resolution);

// Nothing when the font has no glyph for the character.
std::optional<Glyph> make_glyph(char32_t character, FixedPoint pen, Fixed height);

// A change of font holds at once, and outlasts Cancel.
void run_font_dialog();

}  // namespace velloro

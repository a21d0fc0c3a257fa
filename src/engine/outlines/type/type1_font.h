// PostScript Type 1 fonts, from PFB files.
#pragma once

#include <array>

#include "base/result.h"
#include "engine/outlines/type/encoding.h"
#include "engine/outlines/type/glyph.h"

namespace velloro {

// A glyph's program or a subroutine, decrypted and without its leading random bytes; nothing when the font lacks it.
using Charstring = std::optional<Bytes>;

struct Type1Font {
    std::string font_name;
    std::array<double, 6> font_matrix{};
    std::vector<Charstring> subrs;
    std::array<Charstring, 256> charstrings_by_char;
    std::array<Charstring, 256> charstrings_by_std_code;
    bool has_duplicates = false;  // two glyphs claim one character; the later has it
};

Result<Type1Font> read_pfb_font(ByteSpan file, const EncodingVector& encoding);
// The Symbol font is known by its file's name.
Result<Type1Font> load_pfb_font(const Path& file);

// The character with its origin at the pen and its em `height` pixels high; nothing when the font has no glyph for it.
std::optional<Glyph> type1_glyph_outline(const Type1Font& font, uint8_t code, FixedPoint pen, Fixed height);

}  // namespace velloro

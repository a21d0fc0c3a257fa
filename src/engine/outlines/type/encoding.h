// Which character a Type 1 font means by a glyph's name: the 'ENCV' resources.
#pragma once

#include <map>

#include "base/resource_file.h"

namespace velloro {

inline constexpr OSType encoding_type = os_type("ENCV");

enum class EncodingId { standard = 1, symbol = 2 };

struct GlyphCodes {
    static constexpr uint8_t no_standard_code = 0;
    static constexpr uint8_t no_typed_code = 255;

    uint8_t standard = no_standard_code;  // by which accented glyphs name their parts
    uint8_t typed = no_typed_code;
};

using EncodingVector = std::map<std::string, GlyphCodes, std::less<>>;

// The code of a character in Windows-1252, in which typed codes are given.
std::optional<uint8_t> typed_code_of(char32_t character);

// From the interface resources.
EncodingVector load_encoding_vector(EncodingId id);
Resource make_resource(EncodingId id, const EncodingVector& encoding);

}  // namespace velloro

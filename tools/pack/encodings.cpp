/*
 * Builds two tables from glyph names to character codes out of text files. read_codes fills one
 * field of GlyphCodes from one file, and read_encoding runs it twice over the same vector to fill
 * both.
 */
#include "pack/encodings.h"

#include <fstream>
#include <sstream>

#include "engine/outlines/type/encoding.h"
#include "sources/source.h"

namespace velloro {
namespace {

void read_codes(const Path& file, uint8_t GlyphCodes::*field, EncodingVector& encoding) {
    std::ifstream in(file);
    if (!in) throw SourceError("cannot read " + file.string());
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int code = 0;
        words >> code;  // which a comment fails, and with it the rest
        // The number opens a run: "65 A B C" gives A 65, B 66 and C 67. A name met again takes the
        // later code.
        for (std::string name; words >> name;) encoding[name].*field = static_cast<uint8_t>(code++);
    }
}

EncodingVector read_encoding(const Path& standard, const Path& typed) {
    EncodingVector encoding;
    read_codes(standard, &GlyphCodes::standard, encoding);
    read_codes(typed, &GlyphCodes::typed, encoding);
    return encoding;
}

}  // namespace

void pack_encodings(const Path& sources, ResourceMap& file) {
    const Path folder = sources / "outlines" / "encodings";
    file.put(make_resource(EncodingId::standard, read_encoding(folder / "standard.txt", folder / "typed.txt")));
    // One list fills both fields, so a symbol name has the same code in either.
    file.put(make_resource(EncodingId::symbol, read_encoding(folder / "symbol.txt", folder / "symbol.txt")));
}

}  // namespace velloro

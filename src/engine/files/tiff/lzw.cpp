#include <array>

#include "engine/files/tiff/bit_reader.h"
#include "engine/files/tiff/codecs.h"

namespace velloro {
namespace {

constexpr uint32_t clear_code = 256;
constexpr uint32_t end_code = 257;
constexpr uint32_t first_string_code = 258;
constexpr uint32_t code_count = 4096;
constexpr int first_code_width = 9;

// A code's string is the one before it in the output and one byte more, so the table only says where that stands.
struct String {
    const uint8_t* start = nullptr;
    size_t length = 0;
};

// The codes of single bytes are strings too, which spares the decoder a branch that it could not predict.
constexpr auto single_bytes = [] {
    std::array<uint8_t, clear_code + lzw_slack> bytes{};
    for (uint32_t i = 0; i < clear_code; ++i) bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}();

// Codes grow a bit wider one code early.
constexpr int width_for(uint32_t next_code) { return std::min<int>(std::bit_width(next_code + 1), 12); }

// What this writes beyond the string's length is overwritten by the next.
void copy_string(String string, uint8_t* to) {
    size_t done = 0;
    do {
        std::memmove(to + done, string.start + done, lzw_slack);
        done += lzw_slack;
    } while (done < string.length);
}

}  // namespace

std::optional<size_t> tiff_lzw_decode_strip(ByteSpan source, std::span<uint8_t> out) {
    BitReader bits(source);
    if (bits.peek(first_code_width) != clear_code) return std::nullopt;

    std::array<String, code_count> table;
    for (uint32_t code = 0; code < clear_code; ++code) table[code] = {&single_bytes[code], 1};
    const size_t limit = out.size() - lzw_slack;
    size_t done = 0;
    uint32_t next_code = first_string_code;
    String previous;  // empty after a clear code

    for (int width = first_code_width; bits.has(width); width = width_for(next_code)) {
        const uint32_t code = bits.peek(width);
        bits.skip(width);
        if (code == end_code) break;
        if (code == clear_code) {
            next_code = first_string_code;
            previous = {};
            continue;
        }
        const bool adds_string = previous.length > 0 && next_code < code_count;
        if (adds_string) table[next_code++] = {previous.start, previous.length + 1};
        if (code >= next_code || table[code].length > limit - done) return std::nullopt;

        // The string that has just been added ends with the first byte of this one, and may be this one.
        const String string = table[code];
        uint8_t* const to = &out[done];
        const uint8_t first_byte = *string.start;
        copy_string(string, to);
        if (adds_string && code == next_code - 1) to[string.length - 1] = first_byte;
        previous = {to, string.length};
        done += string.length;
    }
    return done;
}

}  // namespace velloro

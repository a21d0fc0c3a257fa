// Modified Huffman coding: white and black runs in turn, in the codes of ITU-T T.4, each row starting on a byte.
#include <array>
#include <sstream>

#include "engine/files/tiff/bit_reader.h"
#include "engine/files/tiff/codecs.h"

namespace velloro {
namespace {

constexpr int longest_code = 13;
constexpr int make_up_unit = 64;  // a code for this many pixels or more is followed by another of the same colour
constexpr int end_of_line_length = 12;

// In order, the codes for runs of 0 to 63 pixels, then for 64 to 1728 in steps of 64.
constexpr const char* white_codes = R"(
    00110101 000111 0111 1000 1011 1100 1110 1111 10011 10100 00111 01000 001000 000011 110100 110101
    101010 101011 0100111 0001100 0001000 0010111 0000011 0000100 0101000 0101011 0010011 0100100 0011000 00000010
    00000011 00011010 00011011 00010010 00010011 00010100 00010101 00010110 00010111 00101000 00101001 00101010
    00101011 00101100 00101101 00000100 00000101 00001010 00001011 01010010 01010011 01010100 01010101 00100100
    00100101 01011000 01011001 01011010 01011011 01001010 01001011 00110010 00110011 00110100
    11011 10010 010111 0110111 00110110 00110111 01100100 01100101 01101000 01100111 011001100 011001101
    011010010 011010011 011010100 011010101 011010110 011010111 011011000 011011001 011011010 011011011
    010011000 010011001 010011010 011000 010011011
)";
constexpr const char* black_codes = R"(
    0000110111 010 11 10 011 0011 0010 00011 000101 000100 0000100 0000101 0000111 00000100 00000111 000011000
    0000010111 0000011000 0000001000 00001100111 00001101000 00001101100 00000110111 00000101000 00000010111
    00000011000 000011001010 000011001011 000011001100 000011001101 000001101000 000001101001 000001101010
    000001101011 000011010010 000011010011 000011010100 000011010101 000011010110 000011010111 000001101100
    000001101101 000011011010 000011011011 000001010100 000001010101 000001010110 000001010111 000001100100
    000001100101 000001010010 000001010011 000000100100 000000110111 000000111000 000000100111 000000101000
    000001011000 000001011001 000000101011 000000101100 000001011010 000001100110 000001100111
    0000001111 000011001000 000011001001 000001011011 000000110011 000000110100 000000110101 0000001101100
    0000001101101 0000001001010 0000001001011 0000001001100 0000001001101 0000001110010 0000001110011
    0000001110100 0000001110101 0000001110110 0000001110111 0000001010010 0000001010011 0000001010100
    0000001010101 0000001011010 0000001011011 0000001100100 0000001100101
)";
// Both colours go on alike from 1792 to 2560.
constexpr const char* shared_codes = R"(
    00000001000 00000001100 00000001101 000000010010 000000010011 000000010100 000000010101 000000010110
    000000010111 000000011100 000000011101 000000011110 000000011111
)";

struct RunCode {
    int16_t length = 0;  // in bits; 0 where the bits begin no code
    int16_t pixels = 0;
};

// What each value of the next longest_code bits begins with.
using RunTable = std::array<RunCode, 1 << longest_code>;

RunTable make_run_table(const char* codes) {
    RunTable table;
    const auto add = [&](int code, int length, int pixels) {
        const int free_bits = longest_code - length;
        std::fill_n(&table[code << free_bits], 1 << free_bits, RunCode{int16_t(length), int16_t(pixels)});
    };
    std::istringstream words(std::string(codes) + shared_codes);
    int pixels = 0;
    for (std::string word; words >> word; pixels += pixels < make_up_unit ? 1 : make_up_unit) {
        add(std::stoi(word, nullptr, 2), static_cast<int>(word.size()), pixels);
    }
    add(1, end_of_line_length, -1);  // it has no place here; it takes a pixel off, and the run goes on
    return table;
}

std::optional<int64_t> decode_run(BitReader& bits, const RunTable& table) {
    for (int64_t run = 0;;) {
        const RunCode code = table[bits.peek(longest_code)];
        if (code.length == 0 || !bits.has(code.length)) return std::nullopt;
        bits.skip(code.length);
        run += code.pixels;
        if (code.pixels >= 0 && code.pixels < make_up_unit) return run;
    }
}

}  // namespace

std::optional<size_t> ccitt_decode_row(ByteSpan source, std::span<uint8_t> row, int width) {
    static const RunTable white_runs = make_run_table(white_codes);
    static const RunTable black_runs = make_run_table(black_codes);

    std::fill(row.begin(), row.end(), 0);
    BitReader bits(source);
    bool black = false;
    for (int x = 0; x < width; black = !black) {
        const std::optional<int64_t> run = decode_run(bits, black ? black_runs : white_runs);
        if (!run) return std::nullopt;
        const int end = static_cast<int>(std::clamp<int64_t>(x + *run, x, width));
        for (; black && x < end; ++x) row[x / 8] |= 0x80 >> x % 8;
        x = end;
    }
    return bits.bytes_used();
}

}  // namespace velloro

// Rows of 4-bit pixels. The top two bits of a byte say what the rest is: a run, three or two differences, or a value.
#include <array>

#include "engine/files/tiff/codecs.h"

namespace velloro {
namespace {

enum class Code { run, three_differences, two_differences, value };

constexpr int no_pixel = 99;
// Indexed by the stored bits. One code in each table means that no pixel follows: 0x5B holds the
// codes 1, 2 and 3, giving +1, nothing and -1.
constexpr std::array two_bit_differences{0, 1, no_pixel, -1};
constexpr std::array three_bit_differences{0, 1, 2, 3, no_pixel, -3, -2, -1};

}  // namespace

std::optional<size_t> thunderscan_decode_row(ByteSpan source, std::span<uint8_t> row, int width) {
    // Pixels are put in with OR, so the row must start out as zeros.
    std::fill(row.begin(), row.end(), 0);
    int x = 0;
    int last = 0;
    const auto put = [&](int difference) {
        // Differences left over in the last byte of a row are dropped, whereas a run that is too
        // long counts as damage.
        if (difference == no_pixel || x == width) return;
        last = (last + difference) & 15;
        row[x / 2] |= x % 2 == 0 ? last << 4 : last;
        ++x;
    };

    size_t used = 0;
    while (x < width) {
        if (used == source.size()) return std::nullopt;
        const int operand = source[used] & 63;
        switch (static_cast<Code>(source[used++] >> 6)) {
        case Code::run:
            if (operand > width - x) return std::nullopt;
            for (int i = 0; i < operand; ++i) put(0);
            break;
        case Code::three_differences:
            for (const int shift : {4, 2, 0}) put(two_bit_differences[operand >> shift & 3]);
            break;
        case Code::two_differences:
            for (const int shift : {3, 0}) put(three_bit_differences[operand >> shift & 7]);
            break;
        // Written as a difference so that put handles it: after pixel 5, byte 0xC9 gives 9 - 5 =
        // 4, and 5 + 4 = 9.
        case Code::value: put(operand - last); break;
        }
    }
    return used;
}

}  // namespace velloro

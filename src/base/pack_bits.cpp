/*
 * Packs bytes into PackBits packets and unpacks them. A packet is a signed head byte and its data:
 * a head n of 0 or more precedes n + 1 literal units, a negative one a single unit to be repeated
 * 1 - n times. FE AA stands for AA AA AA.
 */
#include "base/pack_bits.h"

#include <algorithm>

namespace velloro {
namespace {

constexpr int no_operation = -128;
constexpr size_t longest_packet = 128;
constexpr size_t shortest_run = 3;

// Needs at least one byte in the source.
size_t run_length(ByteSpan source) {
    const size_t limit = std::min(source.size(), longest_packet);
    size_t length = 1;
    while (length < limit && source[length] == source[0]) ++length;
    return length;
}

}  // namespace

std::optional<size_t> UnpackBits(ByteSpan source, std::span<uint8_t> out, size_t unit) {
    size_t used = 0;
    while (!out.empty()) {
        if (used == source.size()) return std::nullopt;
        const int head = static_cast<int8_t>(source[used++]);
        if (head == no_operation) continue;

        const size_t length = (std::abs(head) + 1) * unit;
        const size_t stored = head < 0 ? unit : length;
        // Both sides are checked before anything is copied, since the head may promise more than
        // either holds.
        if (length > out.size() || stored > source.size() - used) return std::nullopt;
        if (stored == 1) {
            std::fill_n(out.begin(), length, source[used]);
        } else {
            // A literal is copied in one pass, a run unit by unit.
            for (size_t done = 0; done < length; done += stored) std::copy_n(&source[used], stored, &out[done]);
        }
        used += stored;
        out = out.subspan(length);
    }
    return used;
}

Bytes PackBits(ByteSpan source) {
    Bytes packed;
    while (!source.empty()) {
        size_t length = run_length(source);
        if (length >= shortest_run) {
            // Lengths of 3 to 128 give heads of -2 to -127, so the no-operation head is not
            // produced.
            packed.push_back(static_cast<uint8_t>(1 - length));
            packed.push_back(source[0]);
        } else {
            // The literal goes on until a run of three begins; a pair stays inside it. AA AA AA BB
            // CC becomes FE AA 01 BB CC.
            const size_t limit = std::min(source.size(), longest_packet);
            while (length < limit && run_length(source.subspan(length)) < shortest_run) ++length;
            packed.push_back(static_cast<uint8_t>(length - 1));
            packed.insert(packed.end(), source.begin(), source.begin() + length);
        }
        source = source.subspan(length);
    }
    return packed;
}

}  // namespace velloro

// A stable sort by the bits of a key, a digit at a time from the lowest.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velloro {

// Puts the items in order by their keys, numbers of `bits` bits, keeping the order of those of one key. Before each of
// its passes as the meter knows them, one for each digit of eleven bits, it calls `each_pass` with their number, so
// that a meter sees the sort go. The passes it makes may be fewer: a large sort takes wider digits, of up to 13 bits,
// whose counts still lie in a core's nearest cache, the bits shared out evenly among them, and a digit in which every
// key is the same moves nothing. What it sorted through is left in `spare`, as long as `items`.
template <class Item, class Key, class EachPass>
void sort_by_key_bits(std::vector<Item>& items, std::vector<Item>& spare, int bits, Key key, EachPass each_pass) {
    constexpr int counted_digit = 11;
    const int counted = (bits + counted_digit - 1) / counted_digit;
    const size_t n = items.size();
    assert(n <= UINT32_MAX);
    // Wider digits pay where the items outnumber their buckets many times over.
    const int widest = n >= size_t{1} << 16 ? 13 : counted_digit;
    const int passes = (bits + widest - 1) / widest;
    const int digit = passes == 0 ? 0 : (bits + passes - 1) / passes;
    const size_t buckets = size_t{1} << digit;
    const auto digit_of = [&](const Item& item, int pass) {
        return static_cast<size_t>(static_cast<uint64_t>(key(item)) >> (pass * digit) & (buckets - 1));
    };
    std::vector<uint32_t> counts(static_cast<size_t>(passes) * buckets, 0);
    for (const Item& item : items) {
        for (int pass = 0; pass < passes; ++pass) ++counts[pass * buckets + digit_of(item, pass)];
    }
    spare.resize(n);
    for (int pass = 0; pass < counted; ++pass) {
        each_pass(counted);
        if (pass >= passes) continue;
        uint32_t* const count = counts.data() + pass * buckets;
        if (n == 0 || count[digit_of(items[0], pass)] == n) continue;
        uint32_t at = 0;
        for (size_t b = 0; b < buckets; ++b) at += std::exchange(count[b], at);
        for (const Item& item : items) spare[count[digit_of(item, pass)]++] = item;
        items.swap(spare);
    }
}

template <class Item, class Key>
void sort_by_key_bits(std::vector<Item>& items, std::vector<Item>& spare, int bits, Key key) {
    sort_by_key_bits(items, spare, bits, key, [](int) {});
}

}  // namespace velloro

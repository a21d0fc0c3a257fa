// A stable sort by the bits of a key, a digit at a time from the lowest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velloro {

// Puts the items in order by their keys, numbers of `bits` bits, keeping the order of those of one key: a pass for
// each digit of eleven bits, less those in which every key has the same digit. Before each pass it calls `each_pass`
// with the number of passes, so that a meter sees the sort go. What it sorted through is left in `spare`, as long as
// `items`.
template <class Item, class Key, class EachPass>
void sort_by_key_bits(std::vector<Item>& items, std::vector<Item>& spare, int bits, Key key, EachPass each_pass) {
    constexpr int digit = 11;
    constexpr size_t buckets = size_t{1} << digit;
    const size_t n = items.size();
    const int passes = (bits + digit - 1) / digit;
    const auto digit_of = [&](const Item& item, int pass) {
        return static_cast<size_t>(static_cast<uint64_t>(key(item)) >> (pass * digit) & (buckets - 1));
    };
    std::vector<size_t> counts(static_cast<size_t>(passes) * buckets, 0);
    for (const Item& item : items) {
        for (int pass = 0; pass < passes; ++pass) ++counts[pass * buckets + digit_of(item, pass)];
    }
    spare.resize(n);
    for (int pass = 0; pass < passes; ++pass) {
        each_pass(passes);
        size_t* const count = counts.data() + pass * buckets;
        // A digit that all share moves nothing.
        if (n == 0 || count[digit_of(items[0], pass)] == n) continue;
        size_t at = 0;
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

#include "engine/outlines/radix_sort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace velloro {
namespace {

// Keys of every width, some of whose low or high bits all share, few or many of them (wide digits go with many): the
// order is a stable sort's, what is left in the spare is as long as the items, and the meter hears of a pass for each
// eleven bits of the width, however many the sort makes.
TEST(RadixSort, PutsItemsInOrderAsAStableSortDoesAndCountsAPassForEachElevenBits) {
    std::mt19937_64 random(5);
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{1000}, size_t{70000}}) {
        for (const int bits : {1, 11, 12, 26, 33, 64}) {
            for (const int shared : {0, 1, 2}) {  // none; the low bits; the high ones, and a few values alone
                const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
                std::vector<std::pair<uint64_t, uint32_t>> items(count), spare;
                for (size_t i = 0; i < count; ++i) {
                    uint64_t key = random() & mask;
                    if (shared == 1) key = (key | 1) << (bits / 2) & mask;
                    if (shared == 2) key = (mask & ~uint64_t{7}) | (key & 7);
                    items[i] = {key, static_cast<uint32_t>(i)};
                }
                std::vector<std::pair<uint64_t, uint32_t>> expected = items;
                std::stable_sort(expected.begin(), expected.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                int calls = 0;
                sort_by_key_bits(
                    items, spare, bits, [](const auto& item) { return item.first; },
                    [&](int passes) {
                        EXPECT_EQ(passes, (bits + 10) / 11);
                        ++calls;
                    });
                ASSERT_EQ(items, expected) << count << " items of " << bits << " bits, shared " << shared;
                EXPECT_EQ(calls, (bits + 10) / 11);
                EXPECT_EQ(spare.size(), count);
            }
        }
    }
}

}  // namespace
}  // namespace velloro

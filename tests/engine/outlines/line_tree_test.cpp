#include "engine/outlines/line_tree.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace velloro {
namespace {

struct Less {
    bool operator()(int a, int b) const { return a < b; }
};

// Inserts with hints right, wrong and at the end, beside an element on either side of it, near or not, and erases, in
// random turns beside a standard set: both hold the same elements in the same order, forwards and back, every handle
// still points at its element, an erase returns the next one and a search finds the same. Small ranges keep many
// elements next to one another, as hints are.
TEST(LineTree, KeepsTheOrderAndItsHandlesAsASetDoes) {
    std::mt19937 random(11);
    for (const int range : {1, 2, 5, 40, 700}) {
        LineTree<int, Less> tree{Less{}};
        for (int round = 0; round < 2; ++round) {
            tree.reserve(static_cast<size_t>(range));
            std::set<int> set;
            std::vector<LineTree<int, Less>::iterator> where(static_cast<size_t>(range), tree.end());
            std::uniform_int_distribution<int> value(0, range - 1), kind(0, 10);
            for (int op = 0; op < 20 * range + 50; ++op) {
                const int v = value(random);
                auto& at = where[static_cast<size_t>(v)];
                if (at == tree.end()) {
                    const int k = kind(random);
                    const auto next = set.upper_bound(v);
                    LineTree<int, Less>::iterator hint = tree.end();
                    if (k < 4 && next != set.end()) hint = where[static_cast<size_t>(*next)];  // right
                    if (k >= 4 && k < 8) hint = where[static_cast<size_t>(value(random))];     // any, or the end
                    if (k == 10 && !set.empty()) {
                        const int w = *std::next(set.begin(), static_cast<ptrdiff_t>(random() % set.size()));
                        at = tree.insert_beside(where[static_cast<size_t>(w)], w < v, v);
                    } else {
                        at = k == 9 ? tree.insert(v) : tree.insert(hint, v);
                    }
                    ASSERT_EQ(*at, v);
                    set.insert(v);
                    EXPECT_EQ(tree.insert(at, v), at);
                    EXPECT_EQ(tree.insert(v), at);
                } else if (kind(random) < 7) {
                    const auto next = tree.erase(at);
                    at = tree.end();
                    const auto set_next = set.erase(set.find(v));
                    ASSERT_EQ(next == tree.end(), set_next == set.end());
                    if (next != tree.end()) {
                        EXPECT_EQ(*next, *set_next);
                    }
                }
                ASSERT_EQ(tree.size(), set.size());
                if (op % 13 != 0) continue;
                ASSERT_EQ(std::vector<int>(tree.begin(), tree.end()), std::vector<int>(set.begin(), set.end()));
                std::vector<int> back;
                for (auto it = tree.end(); it != tree.begin();) back.push_back(*--it);
                ASSERT_EQ(back, std::vector<int>(set.rbegin(), set.rend()));
                for (int x = 0; x < range; ++x) {
                    if (where[static_cast<size_t>(x)] != tree.end()) {
                        ASSERT_EQ(*where[static_cast<size_t>(x)], x);
                    }
                }
                const int probe = value(random);
                const auto found = tree.lower_bound(probe);
                ASSERT_EQ(found == tree.end(), set.lower_bound(probe) == set.end());
                if (found != tree.end()) {
                    EXPECT_EQ(*found, *set.lower_bound(probe));
                }
            }
            while (!tree.empty()) tree.erase(std::next(tree.begin(), static_cast<ptrdiff_t>(tree.size() / 2)));
            EXPECT_EQ(tree.begin(), tree.end());
            tree.clear();
        }
    }
}

// A search meets no more elements than a path down a balanced tree holds, however they came in: in order, as a
// line's edges mostly do, in reverse, or at random, with some erased between, and then erased and put back beside
// their neighbours at random.
TEST(LineTree, StaysBalancedWhateverTheOrderOfInserts) {
    struct Counting {
        int* compared;
        bool operator()(int a, int b) const { return ++*compared, a < b; }
    };
    constexpr int count = 4096;
    std::vector<int> in_order(count), reversed(count), shuffled(count);
    for (int i = 0; i < count; ++i) in_order[i] = i, reversed[i] = count - 1 - i, shuffled[i] = i;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    for (const std::vector<int>* values : {&in_order, &reversed, &shuffled}) {
        int compared = 0;
        LineTree<int, Counting> tree{Counting{&compared}};
        tree.reserve(count);
        for (const int v : *values) tree.insert(v);
        for (int v = 0; v < count; v += 3) tree.erase(tree.lower_bound(v));
        // Then many turns of an erase and an insert beside a neighbour, which balance without a search.
        std::mt19937 random(7);
        for (int turn = 0; turn < 4 * count; ++turn) {
            const int v = static_cast<int>(random() % count);
            const auto at = tree.lower_bound(v);
            if (at != tree.end() && *at == v) {
                tree.erase(at);
            } else if (at != tree.end()) {
                tree.insert_beside(at, false, v);
            } else {
                tree.insert(v);
            }
        }
        // A red-black tree of n elements is at most 2 log2(n + 1) deep.
        const int n = static_cast<int>(tree.size());
        for (int v = 0; v < count; v += 7) {
            compared = 0;
            tree.lower_bound(v);
            EXPECT_LE(compared, 2 * std::bit_width(static_cast<unsigned>(n + 1))) << v;
        }
    }
}

// Batches of erases and of inserts beside a neighbour, of many elements or few among those that stay, beside a
// standard set: the order and every handle stay as the set has them through the batch, and the tree built at its end,
// or at a search within it, finds what the set finds and stays balanced through the inserts and erases after it.
TEST(LineTree, KeepsTheOrderThroughABatchAndBuildsABalancedTree) {
    struct Counting {
        int* compared;
        bool operator()(int a, int b) const { return ++*compared, a < b; }
    };
    constexpr int range = 3000;
    std::mt19937 random(13);
    int compared = 0;
    LineTree<int, Counting> tree{Counting{&compared}};
    tree.reserve(range);
    std::set<int> set;
    std::vector<LineTree<int, Counting>::iterator> where(range, tree.end());
    const auto insert = [&](int v) {
        const auto next = set.upper_bound(v);
        where[v] = next == set.end() ? tree.insert(v) : tree.insert_beside(where[*next], false, v);
        set.insert(v);
    };
    const auto erase = [&](int v) {
        tree.erase(where[v]);
        where[v] = tree.end();
        set.erase(v);
    };
    for (int round = 0; round < 40; ++round) {
        // Many or few at once, and now and then a search in the batch.
        const int batch = static_cast<int>(random() % (round % 2 == 0 ? range : 20));
        const bool search = round % 5 == 4;
        tree.begin_batch();
        for (int k = 0; k < batch; ++k) {
            const int v = static_cast<int>(random() % range);
            if (where[v] != tree.end()) {
                erase(v);
            } else if (search && k == batch / 2) {
                where[v] = tree.insert(v);
                set.insert(v);
            } else {
                insert(v);
            }
        }
        ASSERT_EQ(std::vector<int>(tree.begin(), tree.end()), std::vector<int>(set.begin(), set.end()));
        tree.end_batch();
        for (int v = 0; v < range; ++v) {
            if (where[v] != tree.end()) {
                ASSERT_EQ(*where[v], v);
            }
        }
        // A red-black tree of n elements is at most 2 log2(n + 1) deep.
        const int bound = 2 * std::bit_width(static_cast<unsigned>(set.size() + 1));
        for (int probe = 0; probe < range; probe += 37) {
            compared = 0;
            const auto found = tree.lower_bound(probe);
            EXPECT_LE(compared, bound) << probe;
            const auto expected = set.lower_bound(probe);
            ASSERT_EQ(found == tree.end(), expected == set.end());
            if (found != tree.end()) {
                ASSERT_EQ(*found, *expected);
            }
        }
        // Then single inserts and erases, which balance the tree that was built.
        for (int k = 0; k < 50; ++k) {
            const int v = static_cast<int>(random() % range);
            where[v] != tree.end() ? erase(v) : insert(v);
        }
    }
}

}  // namespace
}  // namespace velloro

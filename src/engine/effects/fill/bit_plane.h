// One bit for each pixel of a picture, worked on in runs.
#pragma once

#include <bit>
#include <vector>

#include "base/geometry.h"

namespace velloro {

class BitPlane {
public:
    BitPlane(int width, int height) : row_words_(words_for(width)), words_(row_words_ * height) {}

    static int64_t bytes_needed(int width, int height) { return words_for(width) * sizeof(Word) * height; }

    bool at(int x, int y) const { return (row(y)[x / word_bits] >> x % word_bits & 1) != 0; }

    // Gives the value to the columns from `left` up to, but not including, `right`.
    void set_run(int y, int left, int right, bool value) {
        while (left < right) {
            const int count = std::min(right - left, word_bits - left % word_bits);
            const Word bits = ~Word{0} >> (word_bits - count) << left % word_bits;
            Word& word = words_[y * row_words_ + left / word_bits];
            word = value ? word | bits : word & ~bits;
            left += count;
        }
    }

    // The first column from x on that has the value; `limit` when none before it has.
    int find(int y, int x, int limit, bool value) const {
        for (; x < limit; x += word_bits - x % word_bits) {
            const Word word = row(y)[x / word_bits];
            const Word found = (value ? word : ~word) >> x % word_bits;
            if (found != 0) return std::min(x + std::countr_zero(found), limit);
        }
        return limit;
    }

    // The first column of the set bits that end just left of x.
    int run_start(int y, int x) const {
        while (x > 0 && at(x - 1, y)) --x;
        return x;
    }

private:
    using Word = uint64_t;
    static constexpr int word_bits = 64;

    static size_t words_for(int width) { return (width + word_bits - 1) / word_bits; }
    const Word* row(int y) const { return &words_[y * row_words_]; }

    size_t row_words_;
    std::vector<Word> words_;
};

}  // namespace velloro

// The nesting of a fill's subpaths worked out by testing pairs of them whose bounds nest.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_inside.h"

namespace velloro {

// How much the nesting by pairs may take, for each edge of the fill, where the way is left to the nesting: the work of
// meeting as many edges in tests takes less time than the sweep takes for an edge on the line.
inline constexpr size_t pair_work = 128;

// The bounds of some of a fill's subpaths, in order of size, widened by the on-edge distance and saturated, each side
// in a row of its own, so that those that may hold a subpath are searched a block at a time. Those of a subpath with
// no inside hold nothing.
class BoundsBySize {
public:
    // Where `as_asked`, the bounds are worked out only as far as `work_out_to` asks, so that where few are read, the
    // subpaths of the rest are never met; the subpaths and the marks of those flat must outlive it.
    BoundsBySize(const std::vector<Outline>& subpaths, std::vector<size_t> listed, const std::vector<bool>& flat,
                 bool as_asked = false);

    // Works out those before `end` that are not yet.
    void work_out_to(size_t end) const {
        if (end > worked_out_) work_out(end);
    }

    // Of the listed subpaths from `first` to before `end`, the place of the nearest to `end` whose bounds hold the
    // subpath's bounds, `b`, and that it lies inside, by the rule, or SIZE_MAX; none where the budget runs out. Each
    // candidate counts one, with the edges that its test may meet, and so does each listed subpath read.
    std::optional<size_t> last_holding(size_t subpath, const LongRect& b, size_t first, size_t end, SubpathTests& tests,
                                       size_t& budget) const;
    // Of the listed subpaths before `end`, how many are read from the nearest down to the nearest whose bounds hold
    // `b`, with that one, or all of them where none does; no more than a block past `limit`.
    size_t read_to_holding(const LongRect& b, size_t end, size_t limit) const;

    size_t size() const { return listed_.size(); }
    // The subpath listed at the place, of the fill's numbers.
    size_t listed(size_t k) const { return listed_[k]; }
    // Its bounds, widened; those of a subpath that holds nothing have their top below their bottom.
    LongRect widened(size_t k) const { return {tops_[k], lefts_[k], bottoms_[k], rights_[k]}; }
    // Asks for the rows of the bounds from `first` to before `end` ahead of reading them.
    void ask_for(size_t first, size_t end) const {
        for (const std::vector<int32_t>* row : {&tops_, &lefts_, &bottoms_, &rights_}) {
            const auto* last = reinterpret_cast<const char*>(row->data() + end) - 1;
            for (const auto* line = reinterpret_cast<const char*>(row->data() + first); line < last; line += 64)
                __builtin_prefetch(line);
            __builtin_prefetch(last);
        }
    }
    // How many from `first` to before `end` hold `b`, read without a branch: those that do not miss it, of a whole
    // block where there are so many.
    uint32_t holders(size_t first, size_t end, const LongRect& b) const {
        const auto held = [&](size_t count) {
            uint32_t missed = 0;
            for (size_t i = 0; i < count; ++i) missed += misses(first + i, b);
            return static_cast<uint32_t>(count) - missed;
        };
        return end - first == block ? held(block) : held(end - first);
    }
    bool holds(size_t k, const LongRect& b) const {
        return tops_[k] <= b.top && lefts_[k] <= b.left && b.bottom <= bottoms_[k] && b.right <= rights_[k];
    }

private:
    // Read so many at a time, from the nearest down.
    static constexpr size_t block = 32;
    // As a number, so that a count over a block needs no branch.
    uint32_t holding(size_t k, const LongRect& b) const {
        return uint32_t{tops_[k] <= b.top} & uint32_t{lefts_[k] <= b.left} & uint32_t{b.bottom <= bottoms_[k]} &
               uint32_t{b.right <= rights_[k]};
    }

    // Whether the bound misses `b` by some side: the opposite of `holding`, with no negation to work out, so that a
    // pass over a block takes a few comparisons for each.
    uint32_t misses(size_t k, const LongRect& b) const {
        return uint32_t{tops_[k] > b.top} | uint32_t{lefts_[k] > b.left} | uint32_t{b.bottom > bottoms_[k]} |
               uint32_t{b.right > rights_[k]};
    }

    void work_out(size_t end) const;

    const std::vector<Outline>& subpaths_;
    const std::vector<bool>& flat_;
    std::vector<size_t> listed_;
    // Worked out as they are first asked for, which changes none of what the bounds are.
    mutable size_t worked_out_ = 0;
    mutable std::vector<int32_t> tops_, lefts_, bottoms_, rights_;
};

// The subpath around each, or none, as far as testing pairs got before the budget ran out: the first `settled` in the
// order by size have their answers by the rule, and so do those `searched` besides, where testing pairs by the tree of
// bounds went on in another order; the rest are none until another way finds theirs. Where none is settled, no answers
// are kept.
struct AroundSoFar {
    std::vector<size_t> around;  // as the fill numbers the subpaths
    size_t settled = 0;
    std::vector<bool> searched;   // as the fill numbers them, or none
    bool tests_too_dear = false;  // the budget ran out on what the tests would meet, not on finding what to test
    // Testing pairs in the grid ran out on its candidates alone, as where many lie in one cell, or the bounds were too
    // large for the grid and testing by rank settled none, as where many small ones lie close together.
    bool crowded = false;

    // Whether the subpath, of that rank in size, has its answer.
    bool has(size_t rank, size_t subpath) const { return rank < settled || (!searched.empty() && searched[subpath]); }
};

// Each gives the subpath around each, or none, by the rule, in the order by size, all settled where the budget does not
// run out. A subpath that is `flat` holds nothing and lies in nothing.
AroundSoFar around_by_rank(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, size_t budget);
AroundSoFar around_by_grid(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, size_t budget, size_t rank_budget);
AroundSoFar around_by_touch(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                            const std::vector<bool>& flat, SubpathTests& tests, uint64_t edges, uint64_t budget);

}  // namespace velloro

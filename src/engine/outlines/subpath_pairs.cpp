#include "engine/outlines/subpath_pairs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

constexpr size_t none = SIZE_MAX;

}  // namespace

BoundsBySize::BoundsBySize(const std::vector<Outline>& subpaths, std::vector<size_t> listed,
                           const std::vector<bool>& flat, bool as_asked)
    : subpaths_(subpaths), flat_(flat), listed_(std::move(listed)) {
    if (!as_asked) work_out(listed_.size());
}

void BoundsBySize::work_out(size_t end) const {
    const size_t n = listed_.size(), from = worked_out_;
    // Seven times as many again as are worked out, or a few hundred, so that asking for one more at a time costs
    // little more than working out each once, and where few are asked for, few are worked out.
    end = std::min(n, std::max(end, from + std::max<size_t>(7 * from, 256)));
    constexpr size_t ahead = 16;
    tops_.resize(end), lefts_.resize(end), bottoms_.resize(end), rights_.resize(end);
    worked_out_ = end;
    const auto widened = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (size_t k = from; k < end; ++k) {
        // The subpaths lie apart in memory, and in order of size they are read in no order.
        if (k + ahead < n) __builtin_prefetch(&subpaths_[listed_[k + ahead]].bounds);
        const LongRect& b = subpaths_[listed_[k]].bounds;
        const bool none_held = flat_[listed_[k]];
        tops_[k] = none_held ? INT32_MAX : widened(int64_t{b.top} - on_edge_distance);
        lefts_[k] = none_held ? INT32_MAX : widened(int64_t{b.left} - on_edge_distance);
        bottoms_[k] = none_held ? INT32_MIN : widened(int64_t{b.bottom} + on_edge_distance);
        rights_[k] = none_held ? INT32_MIN : widened(int64_t{b.right} + on_edge_distance);
    }
}

std::optional<size_t> BoundsBySize::last_holding(size_t subpath, const LongRect& b, size_t first, size_t end,
                                                 SubpathTests& tests, size_t& budget) const {
    for (size_t q = end; q > first;) {
        const size_t from = q - first > block ? q - block : first;
        uint32_t holders = this->holders(from, q, b);
        tests.meter().add(q - from);
        // The nearest first; a candidate costs one for each in the block above it, down to the one that holds.
        size_t read_to = from, found = none;
        for (size_t k = q; holders > 0 && k-- > from && found == none;) {
            if (!holding(k, b)) continue;
            --holders;
            const size_t work = tests.work(subpath, listed_[k], on_edge_distance);
            if (work > budget) return std::nullopt;
            budget -= work;
            if (tests.lies_inside(subpath, listed_[k], on_edge_distance)) found = k, read_to = k;
        }
        if (q - read_to > budget) return std::nullopt;
        budget -= q - read_to;
        if (found != none) return found;
        q = from;
    }
    return none;
}

size_t BoundsBySize::read_to_holding(const LongRect& b, size_t end, size_t limit) const {
    // As where subpaths nest one in the next, the nearest.
    if (end > 0 && holding(end - 1, b)) return 1;
    // Whether each misses, by any side: where not all of a block do, one holds. A whole block's count is known.
    const auto all_miss = [&](size_t from, size_t count) {
        uint32_t all = 1;
        for (size_t i = 0; i < count; ++i) all &= misses(from + i, b);
        return all;
    };
    size_t read = 0;
    for (size_t q = end; q > 0 && read <= limit; q -= std::min(q, block)) {
        const size_t from = q > block ? q - block : 0;
        const bool none = q - from == block ? all_miss(from, block) : all_miss(from, q - from);
        for (size_t k = q; !none && k-- > from;) {
            if (holding(k, b)) return end - k;
        }
        read += q - from;
    }
    return read;
}

// The subpath around each, by testing it against those before it in size, from the nearest, one at a time: the first
// it lies inside, by the rule. Each candidate counts one, with the edges that its test may meet, until the budget runs
// out. Where subpaths nest deep, or lie on one another, that stops at the first candidate, or soon after; where many
// subpaths lie in none, it runs out. Each subpath reads at least those before it down to the nearest whose bounds hold
// its own, or all where none do, which are counted first, before any test: where they alone come to more than the
// budget, or to more than their share of it as they go, as where many small subpaths lie in none but the one that
// holds them all, none is tested. As the subpaths go by size, those before the one whose candidates the budget ran
// out among are settled.
AroundSoFar around_by_rank(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, size_t budget) {
    const BoundsBySize bounds(subpaths, order, flat, budget != SIZE_MAX);
    if (budget != SIZE_MAX) {
        // Where the reads so far come to more than their share of the budget, by the subpaths read for, and a 64th of
        // it besides, as where thin triangles from one point hold none of one another's bounds, the rest would mostly
        // read as many: none is tested, and the bounds of those after are never worked out.
        const size_t allowance = budget / 64, share = budget / order.size();
        size_t reads = 0;
        for (size_t r = 1; r < order.size() && reads <= budget; ++r) {
            if (flat[order[r]]) continue;
            bounds.work_out_to(r);
            const size_t read = bounds.read_to_holding(subpaths[order[r]].bounds, r, budget - reads);
            tests.meter().add(read);
            reads += read;
            if (reads > allowance + share * r) return {};
        }
        if (reads > budget) return {};
        bounds.work_out_to(order.size());
    }
    AroundSoFar so_far{std::vector<size_t>(subpaths.size(), none), 0};
    for (size_t r = 1; r < order.size(); ++r) {
        const size_t s = order[r];
        if (flat[s]) continue;
        const std::optional<size_t> found = bounds.last_holding(s, subpaths[s].bounds, 0, r, tests, budget);
        if (!found) {
            so_far.settled = r;
            return so_far;
        }
        if (*found != none) so_far.around[s] = order[*found];
    }
    so_far.settled = order.size();
    return so_far;
}

// The subpath around each, by testing it against those before it in size whose bounds may hold it, from the nearest:
// the first it lies inside, by the rule. Those are found in a grid of about as many cells as subpaths, each listing the
// subpaths whose bounds, widened by the on-edge distance, reach it: whatever holds a subpath lists the cell of its top
// left corner. Where the subpaths are small beside the fill, as where a few make it or many small ones are scattered
// over it, that takes far less than the sweep: nothing is settled where it would come to more than the budget. Listing
// a subpath in a cell counts sixteen, so that the lists take no more memory than the sweep would, and each candidate
// one, with the edges that its test may meet; all of that is counted before any test, and the candidates alone, at one
// each, before any list is made, so that where they come to more than the budget, as where a clump of subpaths lies in
// one cell, little more than counting them is lost. Where the bounds are too large for the grid, testing by rank alone
// takes over, with a budget of its own. The test of whether a subpath that is no boundary lies wholly inside the one
// around it meets no more edges than that one did.
AroundSoFar around_by_grid(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, size_t budget, size_t rank_budget) {
    const size_t n = subpaths.size();
    // The bounds, read from the subpaths once, side by side: the passes below read them again and again.
    std::vector<LongRect> bounds;
    bounds.reserve(n);
    int64_t top = INT64_MAX, left = INT64_MAX, bottom = INT64_MIN, right = INT64_MIN;
    for (size_t i = 0; i < n; ++i) {
        const LongRect& b = bounds.emplace_back(subpaths[i].bounds);
        if (flat[i]) continue;
        top = std::min<int64_t>(top, b.top), left = std::min<int64_t>(left, b.left);
        bottom = std::max<int64_t>(bottom, b.bottom), right = std::max<int64_t>(right, b.right);
    }
    std::vector<size_t> around(n, none);
    if (top > bottom) return {std::move(around), n};
    // As square cells as the fill's bounds allow.
    const double width = static_cast<double>(right - left) + 1, height = static_cast<double>(bottom - top) + 1;
    const auto columns = static_cast<int64_t>(
        std::clamp(std::round(std::sqrt(static_cast<double>(n) * width / height)), 1.0, static_cast<double>(n)));
    const int64_t rows = std::max<int64_t>(1, static_cast<int64_t>(n) / columns);
    const int64_t cell_width = (right - left) / columns + 1, cell_height = (bottom - top) / rows + 1;
    const auto column = [&](int64_t x) { return std::clamp<int64_t>((x - left) / cell_width, 0, columns - 1); };
    const auto row = [&](int64_t y) { return std::clamp<int64_t>((y - top) / cell_height, 0, rows - 1); };
    // Of each subpath by rank, its bounds, the cells that its widened bounds reach, and the cell of its top left
    // corner: worked out once, and read in the order of rank from then on.
    struct Ranked {
        LongRect bounds;
        uint32_t first_column, last_column, first_row, last_row;
        uint32_t corner;
        bool flat;
    };
    const auto rank = [&](const LongRect& b) {
        return Ranked{b,
                      static_cast<uint32_t>(column(int64_t{b.left} - on_edge_distance)),
                      static_cast<uint32_t>(column(int64_t{b.right} + on_edge_distance)),
                      static_cast<uint32_t>(row(int64_t{b.top} - on_edge_distance)),
                      static_cast<uint32_t>(row(int64_t{b.bottom} + on_edge_distance)),
                      static_cast<uint32_t>(row(b.top) * columns + column(b.left)),
                      false};
    };
    // Counted as they are ranked, so that where they come to too many, the way by rank alone takes over at once.
    std::vector<Ranked> ranked;
    ranked.reserve(n);
    size_t listings = 0;
    for (const size_t s : order) {
        if (flat[s]) {
            ranked.push_back(Ranked{.flat = true});
            continue;
        }
        const Ranked& k = ranked.emplace_back(rank(bounds[s]));
        listings += size_t{k.last_column - k.first_column + 1} * size_t{k.last_row - k.first_row + 1};
        if (listings > budget / 16) return around_by_rank(subpaths, order, flat, tests, rank_budget);
    }
    budget -= 16 * listings;
    tests.meter().add(n + 2 * listings);
    // Each cell lists the subpaths that reach it by rank, from the largest. The candidates for a subpath are those
    // before it in the list of the cell of its top left corner.
    std::vector<size_t> starts(static_cast<size_t>(columns * rows) + 1, 0);
    const auto each_cell = [&](const Ranked& k, auto visit) {
        for (size_t y = k.first_row; y <= k.last_row; ++y) {
            for (size_t x = k.first_column; x <= k.last_column; ++x) visit(y * static_cast<size_t>(columns) + x);
        }
    };
    size_t candidates = 0;  // each costs at least one
    for (const Ranked& k : ranked) {
        if (k.flat) continue;
        candidates += starts[k.corner + 1];
        each_cell(k, [&](size_t cell) { ++starts[cell + 1]; });
    }
    if (candidates > budget) return {};
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    // Where the budget runs out, the lists are never all written: they are not cleared first.
    const auto listed = std::make_unique_for_overwrite<uint32_t[]>(listings);
    std::vector<size_t> filled(starts.begin(), starts.end() - 1);
    const uint32_t* const lists = listed.get();
    // The candidates of a subpath, from the nearest: those of its corner's cell listed before it, from `first` to
    // before `end`. Those whose bounds do not hold the subpath's are said to meet nothing, as their tests do.
    const auto each_candidate = [&](size_t r, const uint32_t* first, const uint32_t* end, auto visit) {
        while (end != first) {
            tests.meter().add(1);
            --end;
            if (visit(*end, bounds_may_hold(ranked[r].bounds, ranked[*end].bounds, on_edge_distance))) break;
        }
    };
    // What the tests would meet, first, so that where that is too much, little more than the grid is lost: as the
    // subpaths are listed by rank, those of a cell so far are the candidates of the next one whose corner lies there,
    // so that where the budget runs out, the rest are never listed.
    std::vector<bool> held(n, false);  // by rank: some candidate's bounds hold its bounds
    for (size_t r = 0; r < n; ++r) {
        if (ranked[r].flat) continue;
        const size_t s = order[r], corner = ranked[r].corner;
        bool over = false;
        each_candidate(r, lists + starts[corner], lists + filled[corner], [&](size_t other, bool holds) {
            const size_t work = holds ? tests.work(s, order[other], on_edge_distance) : 0;
            held[r] = held[r] || work > 0;
            over = work + 1 > budget;
            budget -= over ? 0 : work + 1;
            return over;
        });
        if (over) return {.tests_too_dear = true};
        each_cell(ranked[r], [&](size_t cell) { listed[filled[cell]++] = static_cast<uint32_t>(r); });
    }
    for (size_t r = 1; r < n; ++r) {
        if (!held[r]) continue;
        const size_t s = order[r], corner = ranked[r].corner;
        const uint32_t* const first = lists + starts[corner];
        const uint32_t* const end = std::lower_bound(first, lists + starts[corner + 1], static_cast<uint32_t>(r));
        each_candidate(r, first, end, [&](size_t other, bool holds) {
            if (!holds || !tests.lies_inside(s, order[other], on_edge_distance)) return false;
            around[s] = order[other];
            return true;
        });
    }
    return {std::move(around), n};
}

}  // namespace velloro

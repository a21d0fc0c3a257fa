#include "engine/outlines/subpath_pairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>

#include "base/memory.h"
#include "engine/outlines/radix_sort.h"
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
// each, before any list is made, so that where they come to more than an eighth of the budget, as where a clump of
// subpaths lies in one cell or a few, little more than counting them is lost. Where the bounds are too large for the
// grid, testing by rank alone takes over, with a budget of its own. The test of whether a subpath that is no boundary
// lies wholly inside the one around it meets no more edges than that one did.
AroundSoFar around_by_grid(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, size_t budget, size_t rank_budget) {
    const size_t n = subpaths.size();
    // Where the candidates alone come to more than an eighth of the budget, as where many small subpaths lie in a few
    // of the cells, a clump in a fill that some subpath far away spreads, the cells are too coarse for them: the grid
    // of where they touch, whose cells are as wide as most of them, meets far fewer.
    const size_t most_candidates = budget / 8;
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
        tests.meter().add(1);
        if (flat[s]) {
            ranked.push_back(Ranked{.flat = true});
            continue;
        }
        const Ranked& k = ranked.emplace_back(rank(bounds[s]));
        listings += size_t{k.last_column - k.first_column + 1} * size_t{k.last_row - k.first_row + 1};
        if (listings > budget / 16) {
            AroundSoFar by_rank = around_by_rank(subpaths, order, flat, tests, rank_budget);
            by_rank.crowded = by_rank.settled == 0;
            return by_rank;
        }
    }
    budget -= 16 * listings;
    // Each subpath counts one as it is ranked, and each listing two: one as the cells' lists are counted, and one as
    // it is written, so that a stop is seen while many are. Where the grid gives up, what it would have written counts
    // too.
    size_t written = 0;
    const auto give_up = [&](AroundSoFar so_far) {
        tests.meter().add(listings - written);
        return so_far;
    };
    // Each cell lists the subpaths that reach it by rank, from the largest. The candidates for a subpath are those
    // before it in the list of the cell of its top left corner.
    std::vector<size_t> starts(static_cast<size_t>(columns * rows) + 1, 0);
    const auto each_cell = [&](const Ranked& k, auto visit) {
        for (size_t y = k.first_row; y <= k.last_row; ++y) {
            for (size_t x = k.first_column; x <= k.last_column; ++x) visit(y * static_cast<size_t>(columns) + x);
        }
        tests.meter().add(size_t{k.last_column - k.first_column + 1} * size_t{k.last_row - k.first_row + 1});
    };
    size_t candidates = 0;  // each costs at least one
    for (const Ranked& k : ranked) {
        if (k.flat) continue;
        candidates += starts[k.corner + 1];
        each_cell(k, [&](size_t cell) { ++starts[cell + 1]; });
    }
    if (candidates > std::min(budget, most_candidates)) return give_up({.crowded = true});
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
        if (over) return give_up({.tests_too_dear = true});
        each_cell(ranked[r], [&](size_t cell) {
            listed[filled[cell]++] = static_cast<uint32_t>(r);
            ++written;
        });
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

// The subpath around each, as around_by_grid finds it, in a grid of cells twice as wide and as high as the middle one
// of the subpaths, so that one of that size lies in no more than two each way, each cell listing the subpaths whose
// own bounds reach it: whatever may hold a subpath touches its bounds, and so shares a cell with it, so that its
// candidates are those listed before it in its cells, from the nearest, each taken in the top left cell that both
// reach. Where many small subpaths lie close together, as in a clump, each meets about those whose bounds come near its
// own, and only the cells that list any are kept, however far apart the fill's subpaths lie. Before any list is made,
// the listings and the pairs listed in one cell are counted: there are no more listings than twice the edges, as a
// square may span four cells, each of which counts sixteen in the budget, so that the lists take no more memory than
// the sweep would, and two in the meter; and
// the pairs, which the searches meet, no more than the budget. Each row of cells looked for then counts the log of the
// cells, each candidate one, and each test what it meets. The subpaths are searched by the cell of their top left
// corner, down the fill and across it, not by rank: neighbours there meet much the same candidates, and past the
// caches' size waiting for those is most of a search's time. It stops after a search where the searches so far have
// met more than the budget, or more than their share of it, by the searches done, and a 4096th of it besides, as the
// tree of bounds does; then none is settled.
AroundSoFar around_by_touch(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                            const std::vector<bool>& flat, SubpathTests& tests, uint64_t edges, uint64_t budget) {
    const size_t n = subpaths.size();
    NestingWork& meter = tests.meter();
    const uint64_t begun = meter.units();
    // The size of the middle one of a few thousand, spread through the fill as it lies, the larger of its width and
    // its height: the cells need no more than about that.
    std::vector<int64_t> sizes;
    const size_t stride = std::max<size_t>(1, n / 4096);
    for (size_t i = 0; i < n; i += stride) {
        if (flat[i]) continue;
        const LongRect& b = subpaths[i].bounds;
        sizes.push_back(std::max(int64_t{b.right} - b.left, int64_t{b.bottom} - b.top));
    }
    for (size_t i = 0; i < n && sizes.empty(); ++i) {
        if (!flat[i])
            sizes.push_back(std::max(int64_t{subpaths[i].bounds.right} - subpaths[i].bounds.left,
                                     int64_t{subpaths[i].bounds.bottom} - subpaths[i].bounds.top));
    }
    meter.add(sizes.size());
    if (sizes.empty()) return {std::vector<size_t>(n, none), n};
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<ptrdiff_t>(sizes.size() / 2), sizes.end());
    const int64_t cell = std::max<int64_t>(1, 2 * sizes[sizes.size() / 2]);
    // Cells from the least coordinate on, each fewer than 2^32.
    const auto cell_at = [cell](int32_t v) { return (int64_t{v} - INT32_MIN) / cell; };
    // What the searches would meet of the lists, before any list is made: as they are listed by rank, the later of two
    // listed in one cell meets the other there. The cells are counted in a table of about as many places as subpaths,
    // several to a place, which counts no fewer, so that where the pairs come to more than the budget, as where thin
    // triangles from one point all reach the cell of that point, that is known after as many as the budget allows.
    const int table_bits = std::bit_width(std::max<size_t>(n, 1024) - 1);
    std::vector<uint32_t> table(size_t{1} << table_bits, 0);
    uint64_t listings = 0, pairs = 0;
    int64_t first_row = INT64_MAX, last_row = 0, first_column = INT64_MAX, last_column = 0;
    // How many ahead a subpath is asked for, where they are read in another order than they lie in memory.
    constexpr size_t ahead = 16;
    for (size_t r = 0; r < n; ++r) {
        if (r + ahead < n) __builtin_prefetch(&subpaths[order[r + ahead]].bounds);
        if (flat[order[r]]) continue;
        const LongRect& b = subpaths[order[r]].bounds;
        const int64_t top = cell_at(b.top), left = cell_at(b.left), bottom = cell_at(b.bottom),
                      right = cell_at(b.right);
        first_row = std::min(first_row, top), last_row = std::max(last_row, bottom);
        first_column = std::min(first_column, left), last_column = std::max(last_column, right);
        listings += static_cast<uint64_t>(right - left + 1) * static_cast<uint64_t>(bottom - top + 1);
        if (listings > 2 * edges || 16 * listings > budget) return meter.add(2 * r), AroundSoFar{};
        for (int64_t y = top; y <= bottom; ++y) {
            for (int64_t x = left; x <= right; ++x) {
                const uint64_t key = static_cast<uint64_t>(y) << 32 | static_cast<uint64_t>(x);
                pairs += table[(key * 0x9e3779b97f4a7c15u) >> (64 - table_bits)]++;
            }
        }
        if (pairs > budget) return meter.add(2 * r + listings), AroundSoFar{};
    }
    give_back(table);
    meter.add(2 * n + 2 * listings);
    // The rows and the columns from the first that any subpath reaches.
    const auto column_of = [&](int64_t x) { return cell_at(static_cast<int32_t>(x)) - first_column; };
    const auto row_of = [&](int64_t y) { return cell_at(static_cast<int32_t>(y)) - first_row; };
    // Where the cells of a row and of a column begin.
    const auto top_of_row = [&](int64_t y) { return (y + first_row) * cell + INT32_MIN; };
    const auto left_of_column = [&](int64_t x) { return (x + first_column) * cell + INT32_MIN; };
    last_row -= first_row, last_column -= first_column;
    // Each listing by its cell, the rows above the columns, and in a cell by rank, as they are made, with its bounds,
    // which tell the candidates apart as they are met: the sort moves them there, where reading them by rank would
    // wait for each.
    const int column_bits = std::bit_width(static_cast<uint64_t>(last_column));
    const int cell_bits = column_bits + std::bit_width(static_cast<uint64_t>(last_row));
    const auto cell_of = [column_bits](int64_t row, int64_t column) {
        return static_cast<uint64_t>(row) << column_bits | static_cast<uint64_t>(column);
    };
    struct Entry {
        uint64_t cell;
        uint32_t rank, subpath;
        LongRect bounds;
    };
    std::vector<Entry> lists;
    lists.reserve(listings);
    for (size_t r = 0; r < n; ++r) {
        if (r + ahead < n) __builtin_prefetch(&subpaths[order[r + ahead]].bounds);
        if (flat[order[r]]) continue;
        const LongRect& b = subpaths[order[r]].bounds;
        for (int64_t y = row_of(b.top); y <= row_of(b.bottom); ++y) {
            for (int64_t x = column_of(b.left); x <= column_of(b.right); ++x)
                lists.push_back({cell_of(y, x), static_cast<uint32_t>(r), static_cast<uint32_t>(order[r]), b});
        }
    }
    {
        std::vector<Entry> spare;
        sort_by_key_bits(lists, spare, cell_bits, [](const Entry& e) { return e.cell; });
    }
    // The cells that list any, in order, and where the list of each begins; and the searches, each with its listing in
    // the cell of its corner, that cell, and the last column and row of its cells.
    struct Search {
        uint32_t listing, corner, last_column, last_row;
    };
    std::vector<uint64_t> cells;
    std::vector<size_t> starts;
    std::vector<Search> searches;
    searches.reserve(n);
    for (size_t i = 0; i < lists.size(); ++i) {
        const Entry& e = lists[i];
        if (i == 0 || e.cell != lists[i - 1].cell) cells.push_back(e.cell), starts.push_back(i);
        const LongRect& b = e.bounds;
        if (e.cell == cell_of(row_of(b.top), column_of(b.left))) {
            searches.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(cells.size() - 1),
                                static_cast<uint32_t>(column_of(b.right)), static_cast<uint32_t>(row_of(b.bottom))});
        }
    }
    starts.push_back(lists.size());
    const auto row_lookup = static_cast<uint64_t>(std::bit_width(cells.size()));
    const Entry* const listed = lists.data();
    // Of those listed before a subpath in its cells, each counted as it is met, the ranks and numbers of those whose
    // bounds may hold its own, each taken in the first cell that both reach, the top left one of those, from the
    // nearest.
    const auto candidates_of = [&](const Search& k, std::vector<uint64_t>& found) {
        found.clear();
        const Entry& own = listed[k.listing];
        const uint32_t rank = own.rank;
        const int64_t first_row = row_of(own.bounds.top), first_column = column_of(own.bounds.left);
        uint64_t met = 0;
        bool more_cells = false;
        size_t j = k.corner;
        for (int64_t y = first_row; y <= k.last_row; ++y) {
            if (y != first_row) {
                const auto from = cells.begin() + static_cast<ptrdiff_t>(j);
                j = static_cast<size_t>(std::lower_bound(from, cells.end(), cell_of(y, first_column)) - cells.begin());
            }
            for (const uint64_t last = cell_of(y, k.last_column); j < cells.size() && cells[j] <= last; ++j) {
                const auto column = static_cast<int64_t>(cells[j] & ((uint64_t{1} << column_bits) - 1));
                // Below the search's first row, a candidate is taken only where its bounds begin in the cell's row,
                // and right of its first column only where they begin in the cell's column: else it was taken before.
                const int64_t top = y == first_row ? INT64_MIN : top_of_row(y);
                const int64_t left = column == first_column ? INT64_MIN : left_of_column(column);
                const Entry* const first = listed + starts[j];
                const Entry* const end = listed + starts[j + 1];
                const Entry* e = first;
                for (; e != end && e->rank < rank; ++e) {
                    if (bounds_may_hold(own.bounds, e->bounds, on_edge_distance) && e->bounds.top >= top &&
                        e->bounds.left >= left)
                        found.push_back(uint64_t{e->rank} << 32 | e->subpath);
                }
                met += static_cast<uint64_t>(e - first);
                more_cells |= j != k.corner;
            }
        }
        if (more_cells)
            std::sort(found.begin(), found.end(), std::greater<>());
        else
            std::reverse(found.begin(), found.end());
        return static_cast<uint64_t>(k.last_row - first_row) * row_lookup + met;
    };
    // The subpaths lie in memory in the fill's order, not the searches', and each test would wait for those it reads:
    // each searched subpath is asked for 2 * ahead searches before its own, and its vertices `ahead`; the candidates
    // of a search are found two searches before it, and asked for then, and their vertices in the search before.
    const auto ask_for = [&](size_t subpath) {
        const Outline& o = subpaths[subpath];
        __builtin_prefetch(&o), __builtin_prefetch(reinterpret_cast<const char*>(&o.bounds + 1) - 1);
    };
    const auto ask_for_vertices = [&](size_t subpath) {
        const std::vector<FixedPoint>& points = subpaths[subpath].points;
        if (!points.empty()) __builtin_prefetch(points.data()), __builtin_prefetch(&points.back());
    };
    struct Candidates {
        uint64_t met = 0;
        std::vector<uint64_t> found;
    };
    std::array<Candidates, 3> candidates;
    const auto find = [&](size_t i) {
        if (i >= searches.size()) return;
        Candidates& c = candidates[i % 3];
        c.met = candidates_of(searches[i], c.found);
        for (const uint64_t other : c.found) ask_for(static_cast<uint32_t>(other));
    };
    find(0), find(1);
    std::vector<size_t> around(n, none);
    // The lists count apart from the searches' shares, as they are the same whatever the searches meet.
    const uint64_t listed_at = meter.units(), allowance = budget / 4096;
    for (size_t i = 0; i < searches.size(); ++i) {
        if (i + 2 * ahead < searches.size()) ask_for(listed[searches[i + 2 * ahead].listing].subpath);
        if (i + ahead < searches.size()) ask_for_vertices(listed[searches[i + ahead].listing].subpath);
        find(i + 2);
        for (const uint64_t other : candidates[(i + 1) % 3].found) ask_for_vertices(static_cast<uint32_t>(other));
        const Candidates& c = candidates[i % 3];
        meter.add(c.met);
        const size_t s = listed[searches[i].listing].subpath;
        for (const uint64_t other : c.found) {
            if (tests.lies_inside(s, static_cast<uint32_t>(other), on_edge_distance)) {
                around[s] = static_cast<uint32_t>(other);
                break;
            }
        }
        // Their share, by as many searches as are done in all, worked out with no division.
        const uint64_t searched = meter.units() - listed_at;
        if (meter.units() - begun > budget ||
            static_cast<unsigned __int128>(searched - std::min(searched, allowance)) * searches.size() >
                static_cast<unsigned __int128>(budget) * (i + 1)) {
            // What the two searches found ahead met counts too.
            for (size_t next = i + 1; next < std::min(i + 3, searches.size()); ++next)
                meter.add(candidates[next % 3].met);
            return {};
        }
    }
    return {std::move(around), n};
}

}  // namespace velloro

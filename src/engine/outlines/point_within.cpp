// A middle of a subpath: the middle row, then the rows halfway between rows of vertices, found by moving a line down
// the subpath and keeping the spans that it crosses.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <queue>
#include <set>
#include <span>
#include <tuple>

#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

// Where the edge from a to b crosses row y, in doubles, which decide whether a span is wider than a unit. An upright
// edge, as of a rectangle, crosses it at its x, which is what the quotient comes to there: a zero added to it.
double crossing_at(FixedPoint a, FixedPoint b, int64_t y) {
    if (a.x == b.x) return a.x;
    return a.x + (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
}

constexpr size_t few_crossings = 16;

// The middle of the widest span between the crossings of a row, the first of them once sorted and the second, the
// third and the fourth, and so on; none where none is wider than a unit.
std::optional<FixedPoint> widest_span(std::span<double> crossings, int64_t y) {
    // The few crossings of a small subpath, as of most, are sorted by insertion, which takes less than a call of sort.
    if (crossings.size() <= few_crossings) {
        for (size_t i = 1; i < crossings.size(); ++i) {
            const double x = crossings[i];
            size_t j = i;
            for (; j > 0 && x < crossings[j - 1]; --j) crossings[j] = crossings[j - 1];
            crossings[j] = x;
        }
    } else {
        std::sort(crossings.begin(), crossings.end());
    }
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        if (crossings[i + 1] - crossings[i] > right - left)
            std::tie(left, right) = std::tie(crossings[i], crossings[i + 1]);
    }
    if (right - left <= 1) return std::nullopt;
    return FixedPoint{static_cast<Fixed>(std::lround((left + right) / 2)), static_cast<Fixed>(y)};
}

std::optional<FixedPoint> widest_at(const Outline& subpath, int64_t y, NestingWork& work) {
    const auto edges = static_cast<size_t>(subpath.count());
    work.add(edges);
    // The row crosses each edge once at most: the crossings of a small subpath, as most are, are kept on the stack.
    std::array<double, few_crossings> few;
    std::vector<double> many;
    const bool small = edges <= few.size();
    size_t found = 0;
    for (size_t i = 0; i < edges; ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        if ((a.y < y) == (b.y < y)) continue;
        const double x = crossing_at(a, b, y);
        if (small) few[found++] = x;
        else many.push_back(x);
    }
    return widest_span(small ? std::span<double>(few.data(), found) : std::span<double>(many), y);
}

// The edges across each slab between two rows of vertices, slab by slab down the subpath: each joins the list at the
// slab where it starts and leaves it at the first slab asked for below its end, so that the list is never longer than
// the edges across the slabs asked for and those that joined since.
class Slabs {
public:
    Slabs(const Outline& subpath, const std::vector<int32_t>& rows, NestingWork& work) : work_(work) {
        const auto row_of = [&](int32_t y) {
            return static_cast<uint32_t>(std::lower_bound(rows.begin(), rows.end(), y) - rows.begin());
        };
        std::vector<uint32_t> starting(rows.size() + 1);
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            if (a.y != b.y) ++starting[row_of(std::min(a.y, b.y)) + 1];
        }
        for (size_t r = 1; r < starting.size(); ++r) starting[r] += starting[r - 1];
        first_of_next_ = starting;
        by_start_.resize(starting.back());
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            if (a.y == b.y) continue;
            by_start_[starting[row_of(std::min(a.y, b.y))]++] = {static_cast<uint32_t>(i), row_of(std::max(a.y, b.y))};
        }
        work_.add(static_cast<uint64_t>(subpath.count()) * std::bit_width(rows.size()));
    }

    // The index of the first vertex of each edge across the slab from the given row of vertices to the next, for
    // slabs asked for from the top down.
    const std::vector<uint32_t>& across(uint32_t slab) {
        for (; next_ < first_of_next_[slab + 1]; ++next_) on_.push_back(by_start_[next_]);
        work_.add(on_.size() + 1);
        std::erase_if(on_, [slab](const On& edge) { return edge.last <= slab; });
        edges_.clear();
        for (const On& edge : on_) edges_.push_back(edge.from);
        return edges_;
    }

private:
    struct On {
        uint32_t from, last;  // its first vertex, and the row of vertices where it ends
    };
    NestingWork& work_;
    std::vector<On> by_start_, on_;        // edges by the row where they start, and those on the list
    std::vector<uint32_t> first_of_next_;  // where the edges that start on each row, and those above, end in by_start_
    std::vector<uint32_t> edges_;
    size_t next_ = 0;
};

// The widest span across row y, inside a slab, of the edges across it.
std::optional<FixedPoint> widest_across(const Outline& subpath, const std::vector<uint32_t>& edges, int64_t y,
                                        std::vector<double>& crossings, NestingWork& work) {
    work.add(edges.size());
    crossings.clear();
    for (const uint32_t e : edges) crossings.push_back(crossing_at(subpath.points[e], subpath.points[e + 1], y));
    return widest_span(crossings, y);
}

// The rows between two rows of vertices at least two units apart, from the top, each tried across the edges across.
std::optional<FixedPoint> walk_rows(const Outline& subpath, const std::vector<int32_t>& rows, NestingWork& work) {
    Slabs slabs(subpath, rows, work);
    std::vector<double> crossings;
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i + 1] - int64_t{rows[i]} < 2) continue;
        const int64_t y = (int64_t{rows[i]} + rows[i + 1]) >> 1;
        if (std::optional<FixedPoint> found = widest_across(subpath, slabs.across(i), y, crossings, work)) return found;
    }
    return std::nullopt;
}

// The rows of a subpath that crosses itself, where none halfway between rows of vertices has a span wider than a unit,
// as where a bow tie's only such row runs through its crossing: within each slab between two rows of vertices, the
// highest and the lowest rows where two of its edges cross, rounded down, are rows too, and the rows halfway between
// each row and the next are tried from the top. The edges across a slab meet nowhere but where they cross, so the
// highest crossing is of two neighbours in their order just below the top, and the lowest of two neighbours just above
// the bottom, as Shamos and Hoey find a first crossing: each slab takes two sorts of its edges, and a subpath the edges
// across its slabs times their log, however many times they cross.
class CrossingRows {
public:
    CrossingRows(const Outline& subpath, const std::vector<int32_t>& rows, NestingWork& work)
        : subpath_(subpath), rows_(rows), work_(work), slabs_(subpath, rows, work) {}

    std::optional<FixedPoint> find() {
        for (uint32_t i = 0; i + 1 < rows_.size(); ++i) {
            const int64_t top = rows_[i], bottom = rows_[i + 1];
            if (bottom - top < 2) continue;
            const std::vector<uint32_t>& across = slabs_.across(i);
            edges_.clear();
            for (const uint32_t e : across) {
                FixedPoint a = subpath_.points[e], b = subpath_.points[e + 1];
                if (a.y > b.y) std::swap(a, b);
                const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
                edges_.push_back({Wide{a.x} * dy - Wide{a.y} * dx, dx, dy});
            }
            work_.add(2 * edges_.size() * static_cast<uint64_t>(std::bit_width(edges_.size())) + 1);
            // A slab that no edges cross inside has its one row, which was tried.
            const std::optional<int64_t> highest = crossing_row(top, bottom, true);
            if (!highest) continue;
            const int64_t lowest = crossing_row(bottom, top, false).value_or(*highest);
            const std::array<int64_t, 4> bounds{top, *highest, lowest, bottom};
            for (size_t k = 0; k + 1 < bounds.size(); ++k) {
                if (bounds[k + 1] - bounds[k] < 2) continue;
                const int64_t y = (bounds[k] + bounds[k + 1]) >> 1;
                if (std::optional<FixedPoint> found = widest_across(subpath_, across, y, crossings_, work_))
                    return found;
            }
        }
        return std::nullopt;
    }

private:
    using Wide = __int128;
    // A non-horizontal edge, from its top down: its x times its height on row y is `times_height + y * dx`.
    struct Edge {
        Wide times_height;
        int64_t dx, dy;
    };

    // b's x less a's on row y, times the heights of both: under 2^98 in the fixed range.
    static Wide apart(const Edge& a, const Edge& b, int64_t y) {
        return (b.times_height + Wide{y} * b.dx) * a.dy - (a.times_height + Wide{y} * a.dx) * b.dy;
    }

    // The highest or the lowest row, rounded down, where two edges cross between the slab's rows `from` and `to`, or
    // none. The edges go in order on `from`, those that meet there by their order on `to`: two neighbours that change
    // places by `to` cross where their difference in x comes to nothing.
    std::optional<int64_t> crossing_row(int64_t from, int64_t to, bool highest) {
        std::sort(edges_.begin(), edges_.end(), [&](const Edge& a, const Edge& b) {
            const Wide there = apart(a, b, from);
            return there > 0 || (there == 0 && apart(a, b, to) > 0);
        });
        std::optional<int64_t> found;
        for (size_t k = 0; k + 1 < edges_.size(); ++k) {
            const Edge &a = edges_[k], &b = edges_[k + 1];
            if (apart(a, b, from) == 0 || apart(a, b, to) >= 0) continue;  // meeting on `from`, or in order
            // apart = c + y * slope, which changes sign between the two rows, where it comes to nothing.
            const Wide slope = Wide{b.dx} * a.dy - Wide{a.dx} * b.dy;
            const Wide c = b.times_height * a.dy - a.times_height * b.dy;
            // The crossing lies at -c / slope: rounded down, with the divisor made positive.
            const Wide numerator = slope < 0 ? c : -c, divisor = slope < 0 ? -slope : slope;
            const Wide q = numerator / divisor, r = numerator % divisor;
            const auto row = static_cast<int64_t>(q - (r < 0 ? 1 : 0));
            if (!found || (highest ? row < *found : row > *found)) found = row;
        }
        return found;
    }

    const Outline& subpath_;
    const std::vector<int32_t>& rows_;
    NestingWork& work_;
    Slabs slabs_;
    std::vector<Edge> edges_;
    std::vector<double> crossings_;
};

// The same rows, found by a line that moves down from one row of vertices to the next and keeps the edges across it
// in their order, with the parity of each: the spans are the gaps to the right of the even ones. A span's width is
// linear in y while its edges stay neighbours, so each span is looked at only at the rows where it may be wider than a
// unit, found by halving; there the doubles of the crossings decide, as they do row by row. Where two edges of the
// line would change places, or an edge's parity would change, the subpath crosses itself, and the line gives up.
//
// Exactly, a crossing in doubles is off by less than 2^-19 of a unit anywhere in the fixed range, and so is the k-th
// of them once sorted, so a span whose exact width is a `margin` from a unit decides alike in doubles; only one within
// the margin needs its doubles, and those of its neighbours where they lie within the margin of it.
class RowSweep {
public:
    RowSweep(const Outline& subpath, const std::vector<int32_t>& rows, NestingWork& work);

    // False where the subpath crosses itself, and the rows have to be walked.
    bool run();
    const std::optional<FixedPoint>& found() const { return found_; }
    // Whether, with the rows all run, two edges crossed between a row of vertices and the row halfway below it. Of
    // the crossings there, the lowest is of neighbours on that row, so none is missed.
    bool crossed_above() const { return crossed_above_; }

private:
    using Wide = __int128;
    static constexpr uint32_t none = UINT32_MAX;
    static constexpr int64_t margin = 4096;  // widths in 4096ths of a unit

    struct Order {
        const RowSweep* sweep;
        bool operator()(uint32_t a, uint32_t b) const {
            const Wide apart = sweep->apart(a, b, sweep->twice_y_);
            return apart > 0 || (apart == 0 && a < b);
        }
    };
    using Line = std::set<uint32_t, Order>;

    // A non-horizontal edge, from its top down.
    struct Edge {
        int64_t top_x, top_y, dx, dy;  // dy > 0
        int from;                      // the index of its first vertex as the subpath runs
        uint32_t last;                 // the index of the row where it ends
        Line::iterator at{};           // where it is on the line
        bool on = false;               // on the line
        bool joining = false;          // just put on the line, its parity not yet given
        bool odd = false;              // the right end of a span
        uint32_t span_right = none;    // where it is the left end of a span
        uint32_t span = 0;             // counts its spans, so that the queue knows one that has ended
    };
    // A span to look at on one of the rows between rows of vertices, by its index among them.
    struct Look {
        uint32_t middle, left, span;
        bool operator>(const Look& o) const { return middle > o.middle; }
    };

    Wide apart(uint32_t a, uint32_t b, int64_t twice_y) const;
    bool in_step(uint32_t a, uint32_t b);
    void step(uint32_t row);
    void join(uint32_t row);
    void update_span(uint32_t edge);
    void look_from(uint32_t left, uint32_t middle);
    int width_against(uint32_t a, uint32_t b, uint32_t middle, int64_t fraction) const;
    bool may_be_wider_in_doubles(uint32_t left, uint32_t middle) const;
    void look_at(uint32_t middle);

    const Outline& subpath_;
    const std::vector<int32_t>& rows_;
    NestingWork& work_;
    std::vector<Edge> edges_;
    std::vector<uint32_t> starts_, ends_;            // edges by the row where they start and end, from...
    std::vector<uint32_t> first_start_, first_end_;  // ...the first of each row's
    std::vector<int64_t> middles_;                   // the rows halfway between rows of vertices, from the top...
    std::vector<uint32_t> middle_slab_;              // ...the row of vertices above each...
    std::vector<uint32_t> middle_of_;                // ...and the index of each row of vertices' below it, or none
    uint32_t row_ = 0;                               // the row of vertices that the line last moved onto
    int64_t twice_y_ = 0;                            // twice the y halfway between it and the next
    Line line_;
    std::vector<uint32_t> touched_;
    std::priority_queue<Look, std::vector<Look>, std::greater<>> looks_;
    bool crossed_ = false;
    bool crossed_above_ = false;
    std::optional<FixedPoint> found_;
};

RowSweep::RowSweep(const Outline& subpath, const std::vector<int32_t>& rows, NestingWork& work)
    : subpath_(subpath), rows_(rows), work_(work), line_(Order{this}) {
    const auto row_of = [&](int64_t y) {
        return static_cast<uint32_t>(std::lower_bound(rows.begin(), rows.end(), y) - rows.begin());
    };
    std::vector<uint32_t> starting(rows.size() + 1), ending(rows.size() + 1);
    for (int i = 0; i < subpath.count(); ++i) {
        FixedPoint top = subpath.points[i], bottom = subpath.points[i + 1];
        if (top.y == bottom.y) continue;
        if (top.y > bottom.y) std::swap(top, bottom);
        const Edge edge{top.x, top.y, int64_t{bottom.x} - top.x, int64_t{bottom.y} - top.y, i, row_of(bottom.y)};
        ++starting[row_of(top.y) + 1];
        ++ending[edge.last + 1];
        edges_.push_back(edge);
    }
    for (size_t r = 1; r < starting.size(); ++r) starting[r] += starting[r - 1], ending[r] += ending[r - 1];
    first_start_ = starting, first_end_ = ending;
    starts_.resize(edges_.size()), ends_.resize(edges_.size());
    for (uint32_t e = 0; e < edges_.size(); ++e) {
        starts_[starting[row_of(edges_[e].top_y)]++] = e;
        ends_[ending[edges_[e].last]++] = e;
    }
    middle_of_.assign(rows.size(), none);
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        if (rows[r + 1] - int64_t{rows[r]} < 2) continue;
        middle_of_[r] = static_cast<uint32_t>(middles_.size());
        middle_slab_.push_back(static_cast<uint32_t>(r));
        middles_.push_back((int64_t{rows[r]} + rows[r + 1]) >> 1);
    }
}

// Twice b's x less a's at half the y given, times the heights of both: under 2^100 in the fixed range.
RowSweep::Wide RowSweep::apart(uint32_t a, uint32_t b, int64_t twice_y) const {
    const Edge &p = edges_[a], &q = edges_[b];
    const Wide pa = Wide{2 * p.top_x} * p.dy + Wide{twice_y - 2 * p.top_y} * p.dx;
    const Wide qa = Wide{2 * q.top_x} * q.dy + Wide{twice_y - 2 * q.top_y} * q.dx;
    return qa * p.dy - pa * q.dy;
}

// Neighbours on the line keep their order for as long as both stay on it, b to the right of a or along the same line,
// and their parities alternate. Where they were the other way round where the later of them starts, they crossed
// above the row halfway, which leaves the line's order there as it is, but is noted.
bool RowSweep::in_step(uint32_t a, uint32_t b) {
    const Wide now = apart(a, b, twice_y_);
    const Wide then = apart(a, b, 2 * int64_t{rows_[std::min(edges_[a].last, edges_[b].last)]});
    if (now > 0 && apart(a, b, 2 * std::max(edges_[a].top_y, edges_[b].top_y)) < 0) crossed_above_ = true;
    return edges_[a].odd != edges_[b].odd && ((now > 0 && then >= 0) || (now == 0 && then == 0));
}

bool RowSweep::run() {
    for (uint32_t row = 0; row < rows_.size() && !crossed_ && !found_; ++row) step(row);
    return !crossed_;
}

// The line moves onto a row of vertices: the edges that end there leave it, where it lay across the slab above, and
// those that start there join it, across the slab below. The edges that stay keep their order: that is checked for
// those that come to be neighbours before anything is put on the line.
void RowSweep::step(uint32_t row) {
    row_ = row;
    touched_.clear();
    work_.add(first_end_[row + 1] - first_end_[row] + first_start_[row + 1] - first_start_[row] + 1);
    for (uint32_t k = first_end_[row]; k < first_end_[row + 1]; ++k) {
        const Edge& edge = edges_[ends_[k]];
        touched_.push_back(ends_[k]);
        if (edge.at != line_.begin()) touched_.push_back(*std::prev(edge.at));
    }
    for (uint32_t k = first_end_[row]; k < first_end_[row + 1]; ++k) {
        line_.erase(edges_[ends_[k]].at);
        edges_[ends_[k]].on = false;
    }
    if (row + 1 < rows_.size()) {
        twice_y_ = int64_t{rows_[row]} + rows_[row + 1];
        for (const uint32_t e : touched_) {
            const Edge& edge = edges_[e];
            if (edge.on && std::next(edge.at) != line_.end() && !in_step(e, *std::next(edge.at))) crossed_ = true;
        }
        if (crossed_) return;
        join(row);
        if (!line_.empty() && (edges_[*line_.begin()].odd || !edges_[*line_.rbegin()].odd)) crossed_ = true;
    }
    if (crossed_) return;
    for (const uint32_t e : touched_) update_span(e);
    if (middle_of_[row] != none) look_at(middle_of_[row]);
}

// Each run of edges that join the line takes its parities from the edge on its left.
void RowSweep::join(uint32_t row) {
    for (uint32_t k = first_start_[row]; k < first_start_[row + 1]; ++k) {
        Edge& edge = edges_[starts_[k]];
        edge.at = line_.insert(starts_[k]).first;
        edge.on = edge.joining = true;
    }
    for (uint32_t k = first_start_[row]; k < first_start_[row + 1]; ++k) {
        if (!edges_[starts_[k]].joining) continue;
        auto at = edges_[starts_[k]].at;
        while (at != line_.begin() && edges_[*std::prev(at)].joining) --at;
        bool odd = at != line_.begin() && !edges_[*std::prev(at)].odd;
        if (at != line_.begin()) touched_.push_back(*std::prev(at));
        for (; at != line_.end() && edges_[*at].joining; ++at, odd = !odd) {
            edges_[*at].odd = odd;
            edges_[*at].joining = false;
            touched_.push_back(*at);
            if (at != line_.begin() && !in_step(*std::prev(at), *at)) crossed_ = true;
        }
        if (at != line_.end() && !in_step(*std::prev(at), *at)) crossed_ = true;
    }
}

// A span ends where its left edge leaves the line or gets a new neighbour on its right; an even edge on the line
// starts one. The last edge on the line is odd.
void RowSweep::update_span(uint32_t edge) {
    Edge& left = edges_[edge];
    const uint32_t right = left.on && !left.odd ? *std::next(left.at) : none;
    if (left.span_right == right) return;
    left.span_right = right;
    ++left.span;
    if (right == none) return;
    const auto first = std::lower_bound(middle_slab_.begin(), middle_slab_.end(), row_) - middle_slab_.begin();
    look_from(edge, static_cast<uint32_t>(first));
}

// Queues the span at the first row from the given one, while its edges stay, where it may be wider than a unit. Its
// width is linear in y, so where it is not at the first row and is at the last, halving finds where it starts to be.
void RowSweep::look_from(uint32_t left, uint32_t middle) {
    const uint32_t right = edges_[left].span_right;
    const uint32_t last = std::min(edges_[left].last, edges_[right].last);
    const auto end =
        static_cast<uint32_t>(std::lower_bound(middle_slab_.begin(), middle_slab_.end(), last) - middle_slab_.begin());
    const auto may_be_wider = [&](uint32_t m) { return width_against(left, right, m, margin - 1) > 0; };
    work_.add(1);
    if (middle >= end) return;
    if (!may_be_wider(middle)) {
        uint32_t wider = end - 1;
        if (!may_be_wider(wider)) return;
        while (wider - middle > 1) {
            const uint32_t half = middle + (wider - middle) / 2;
            (may_be_wider(half) ? wider : middle) = half;
            work_.add(1);
        }
        middle = wider;
    }
    looks_.push({middle, left, edges_[left].span});
}

// The sign of the exact width from a to b on a row between rows of vertices less a fraction of a unit, in 4096ths.
int RowSweep::width_against(uint32_t a, uint32_t b, uint32_t middle, int64_t fraction) const {
    const Wide scaled = apart(a, b, 2 * middles_[middle]) * margin;
    const Wide unit = Wide{2 * fraction} * edges_[a].dy * edges_[b].dy;
    return (scaled > unit) - (scaled < unit);
}

// Whether the span may be wider than a unit in doubles. Where its edges lie a margin from their other neighbours, the
// doubles of its crossings are those sorted into its place on the row, and decide; elsewhere the whole row does.
bool RowSweep::may_be_wider_in_doubles(uint32_t left, uint32_t middle) const {
    const uint32_t right = edges_[left].span_right;
    const auto at = edges_[left].at, after = std::next(edges_[right].at);
    if (at != line_.begin() && width_against(*std::prev(at), left, middle, 1) < 0) return true;
    if (after != line_.end() && width_against(right, *after, middle, 1) < 0) return true;
    const int64_t y = middles_[middle];
    const int l = edges_[left].from, r = edges_[right].from;
    return crossing_at(subpath_.points[r], subpath_.points[r + 1], y) -
               crossing_at(subpath_.points[l], subpath_.points[l + 1], y) >
           1;
}

// The spans queued for the row: where one of them is wider than a unit by more than the margin, or may be in doubles,
// the row's crossings decide as they do row by row, and the others wait for the next row where they may be.
void RowSweep::look_at(uint32_t middle) {
    std::vector<uint32_t> lefts;
    bool whole_row = false;
    while (!looks_.empty() && looks_.top().middle == middle) {
        const Look look = looks_.top();
        looks_.pop();
        if (edges_[look.left].span != look.span) continue;
        lefts.push_back(look.left);
        whole_row = whole_row || width_against(look.left, edges_[look.left].span_right, middle, margin + 1) >= 0 ||
                    may_be_wider_in_doubles(look.left, middle);
    }
    work_.add(lefts.size());
    if (whole_row) {
        work_.add(line_.size());
        std::vector<double> crossings;
        crossings.reserve(line_.size());
        const int64_t y = middles_[middle];
        for (const uint32_t e : line_) {
            const int from = edges_[e].from;
            crossings.push_back(crossing_at(subpath_.points[from], subpath_.points[from + 1], y));
        }
        found_ = widest_span(crossings, y);
        if (found_) return;
    }
    for (const uint32_t left : lefts) look_from(left, middle + 1);
}

}  // namespace

std::optional<FixedPoint> point_within_middle_row(const Outline& subpath, NestingWork& work) {
    // Halves round down the page wherever the subpath lies: a shift takes the floor of a negative sum too.
    return widest_at(subpath, (int64_t{subpath.bounds.top} + subpath.bounds.bottom + 1) >> 1, work);
}

std::optional<FixedPoint> point_within_other_rows(const Outline& subpath, NestingWork& work) {
    std::vector<int32_t> rows;
    for (const FixedPoint p : subpath.points) rows.push_back(p.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    work.add(rows.size());
    RowSweep sweep(subpath, rows, work);
    if (sweep.run()) {
        if (sweep.found() || !sweep.crossed_above()) return sweep.found();
    } else if (std::optional<FixedPoint> found = walk_rows(subpath, rows, work)) {
        return found;
    }
    return CrossingRows(subpath, rows, work).find();
}

std::optional<FixedPoint> point_within(const Outline& subpath, NestingWork& work) {
    if (std::optional<FixedPoint> found = point_within_middle_row(subpath, work)) return found;
    return point_within_other_rows(subpath, work);
}

std::optional<FixedPoint> point_within(const Outline& subpath) {
    NestingWork work;
    return point_within(subpath, work);
}

}  // namespace velloro

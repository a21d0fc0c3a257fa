#include "engine/outlines/edge_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/outlines/crossings.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

// The heights of the edges, each widened by the on-edge distance at both ends, added up: in whole numbers, which is
// exactly what adding them in doubles comes to while the sum stays below 2^53, and past that in doubles.
double widened_heights(const Outline& contour) {
    const int edges = contour.count();
    uint64_t whole = 0;
    for (int i = 0; i < edges; ++i) {
        whole += static_cast<uint64_t>(std::abs(int64_t{contour.points[i + 1].y} - contour.points[i].y) +
                                       2 * on_edge_distance);
    }
    if (whole < uint64_t{1} << 53) return static_cast<double>(whole);
    double heights = 0;
    for (int i = 0; i < edges; ++i)
        heights += std::abs(static_cast<double>(contour.points[i + 1].y) - contour.points[i].y) + 2 * on_edge_distance;
    return heights;
}

}  // namespace

// The bands are few enough that each edge is listed in a few of them, about three on average, and there is no more
// than one for every four edges.
EdgeBands::EdgeBands(const Outline& contour, std::pmr::memory_resource* memory)
    : contour_(contour), starts_(memory), edges_(memory) {
    const int edges = contour.count();
    top_ = int64_t{contour.bounds.top} - on_edge_distance;
    height_ = int64_t{contour.bounds.bottom} + on_edge_distance - top_ + 1;
    inverse_height_ = 1.0 / static_cast<double>(height_);
    const double fit = 2.0 * edges * static_cast<double>(height_) / std::max(widened_heights(contour), 1.0);
    bands_ = edges < one_band ? 1 : static_cast<int>(std::clamp<double>(fit, 1, edges / 4));
    most_in_band_ = static_cast<uint64_t>(edges);
    // The band of y is the quotient below of (y - top_) * bands_ by height_: band k begins where that reaches k.
    for (int k = 1; k < bands_ && k < few_bands; ++k) band_tops_[k - 1] = top_ + (k * height_ + bands_ - 1) / bands_;
    if (bands_ == 1) {  // every edge, in order: nothing to list
        bound_blocks([](size_t j) { return static_cast<uint32_t>(j); });
        return;
    }
    // Each edge's first and last band within the on-edge distance, kept for the listing: for a few edges, on the
    // stack. The edges that reach each band are counted where their reach begins and past where it ends, two steps for
    // an edge whatever it reaches, two places on: so that after two sums, each band's count from the one before it is
    // where its edges begin, and as they are listed it moves on to where they end, which is where the next begins.
    constexpr int few = 64;
    std::array<std::array<int, 2>, few> few_reach;
    std::vector<std::array<int, 2>> many_reach(edges > few ? static_cast<size_t>(edges) : 0);
    std::array<int, 2>* const reach = edges > few ? many_reach.data() : few_reach.data();
    starts_.assign(bands_ + 3, 0);
    for (int i = 0; i < edges; ++i) {
        const FixedPoint a = contour.points[i], b = contour.points[i + 1];
        const int first = band(int64_t{std::min(a.y, b.y)} - on_edge_distance);
        const int last = band(int64_t{std::max(a.y, b.y)} + on_edge_distance);
        reach[i] = {first, last};
        ++starts_[first + 2];
        --starts_[last + 3];
    }
    starts_.pop_back();
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());  // how many each band lists
    most_in_band_ = *std::max_element(starts_.begin(), starts_.end());
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    edges_.resize(starts_.back());
    for (int i = 0; i < edges; ++i) {
        for (int k = reach[i][0]; k <= reach[i][1]; ++k) edges_[starts_[k + 1]++] = static_cast<uint32_t>(i);
    }
    starts_.pop_back();
    bound_blocks([&](size_t j) { return edges_[j]; });
}

// Where the bands reach all of the subpath's bounds, as they mostly do, they reach each vertex; where those bounds lie
// in one band too, each vertex and each edge meets that band.
uint64_t EdgeBands::met_by_edges(const Outline& subpath) const {
    const int count = subpath.count();
    if (count == 0) return 0;
    const FixedPoint* const points = subpath.points.data();
    const auto sum = [&](auto band_of, auto reaches, auto before) {
        uint64_t met = 0;
        int k = band_of(points[0].y);
        for (int i = 0; i < count; ++i) {
            const int l = band_of(points[i + 1].y);
            met += (reaches(points[i]) ? before(k + 1) - before(k) : 0) + before(std::max(k, l) + 1) -
                   before(std::min(k, l));
            k = l;
        }
        return met;
    };
    const LongRect& bounds = subpath.bounds;
    if (covers({bounds.left, bounds.top}) && covers({bounds.right, bounds.bottom})) {
        const int k = band(bounds.top);
        if (k == band(bounds.bottom))
            return 2 * static_cast<uint64_t>(count) * (listed_before(k + 1) - listed_before(k));
        // So there is more than one band, each listed.
        const size_t* const starts = starts_.data();
        const auto before = [starts](int j) { return uint64_t{starts[j]}; };
        const auto reaches = [](FixedPoint) { return true; };
        if (bands_ > few_bands) return sum([this](int64_t y) { return band(y); }, reaches, before);
        const std::array<int64_t, few_bands - 1> tops = band_tops_;
        return sum([tops](int64_t y) { return int{y >= tops[0]} + int{y >= tops[1]} + int{y >= tops[2]}; }, reaches,
                   before);
    }
    return sum([this](int64_t y) { return band(y); }, [this](FixedPoint p) { return covers(p); },
               [this](int k) { return listed_before(k); });
}

template <class Entry>
void EdgeBands::bound_blocks(Entry entry) {
    const auto start = [&](size_t j) {
        return Block{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, contour_.points[entry(j)].y, 0, true};
    };
    const auto add = [](Block& bounds, const Block& part) {
        bounds = {std::min(bounds.left, part.left),
                  std::min(bounds.top, part.top),
                  std::max(bounds.right, part.right),
                  std::max(bounds.bottom, part.bottom),
                  bounds.first_y,
                  part.last_y,
                  bounds.chain && part.chain};
    };
    if (contour_.count() < static_cast<int>(block)) return;  // fewer edges than a block: each is walked through
    auto built = std::make_unique<Blocks>();
    // Each level's parts of each band, the blocks counting the last, which may hold fewer edges, and the levels above
    // only whole ones, as long as a band holds one.
    for (size_t size = block, level = 0; level == 0 || size <= most_in_band_; size *= block, ++level) {
        Level& parts = built->levels.emplace_back();
        parts.first.assign(bands_ + 1, 0);
        for (int k = 0; k < bands_; ++k) {
            const size_t listed = listed_before(k + 1) - listed_before(k);
            parts.first[k + 1] =
                parts.first[k] + static_cast<uint32_t>(level == 0 ? (listed + size - 1) / size : listed / size);
        }
        parts.parts.resize(parts.first.back());
    }
    std::vector<Block>& blocks = built->levels[0].parts;
    for (int k = 0; k < bands_; ++k) {
        const size_t from = listed_before(k), to = listed_before(k + 1);
        for (size_t at = from, b = built->levels[0].first[k]; at < to; at += block, ++b) {
            blocks[b] = bound_edges(entry, at, std::min(at + block, to));
        }
        // A part above is a chain where its parts below are, and each follows on from the one before.
        for (size_t level = 1, size = block * block; level < built->levels.size(); ++level, size *= block) {
            const Level& below = built->levels[level - 1];
            Level& parts = built->levels[level];
            for (size_t at = from, g = parts.first[k]; at + size <= to; at += size, ++g) {
                Block bounds = start(at);
                const size_t first = below.first[k] + (at - from) / (size / block);
                for (size_t c = 0; c < block; ++c) {
                    add(bounds, below.parts[first + c]);
                    const size_t next = at + (c + 1) * (size / block);
                    bounds.chain = bounds.chain && (c + 1 == block || entry(next) == entry(next - 1) + 1);
                }
                parts.parts[g] = bounds;
            }
        }
    }
    blocks_ = std::move(built);
}

// Of the edges from `at` to before `end` in the order the bands list them. Where an edge follows on from the one before
// it, as most do, only its end is new. A band lists its edges in their order along the subpath, so that they all follow
// on from one another just where the last lies as far past the first along it as in the list: then their points lie in
// a row, bounded in a loop of its own.
template <class Entry>
EdgeBands::Block EdgeBands::bound_edges(Entry entry, size_t at, size_t end) const {
    const FixedPoint* const points = contour_.points.data();
    uint32_t i = entry(at);
    if (entry(end - 1) - i == end - 1 - at) {
        const FixedPoint* const row = points + i;
        Block bounds{row[0].x, row[0].y, row[0].x, row[0].y, row[0].y, row[end - at].y, true};
        for (size_t m = 1; m <= end - at; ++m) {
            bounds.left = std::min(bounds.left, row[m].x), bounds.top = std::min(bounds.top, row[m].y);
            bounds.right = std::max(bounds.right, row[m].x), bounds.bottom = std::max(bounds.bottom, row[m].y);
        }
        return bounds;
    }
    const FixedPoint p = points[i];
    Block bounds{p.x, p.y, p.x, p.y, p.y, 0, true};
    for (size_t j = at;;) {
        const FixedPoint q = points[i + 1];
        bounds.left = std::min(bounds.left, q.x), bounds.top = std::min(bounds.top, q.y);
        bounds.right = std::max(bounds.right, q.x), bounds.bottom = std::max(bounds.bottom, q.y);
        if (++j == end) {
            bounds.last_y = q.y;
            return bounds;
        }
        const uint32_t next = entry(j);
        if (next != i + 1) {
            const FixedPoint o = points[next];
            bounds.left = std::min(bounds.left, o.x), bounds.top = std::min(bounds.top, o.y);
            bounds.right = std::max(bounds.right, o.x), bounds.bottom = std::max(bounds.bottom, o.y);
            bounds.chain = false;
        }
        i = next;
    }
}

namespace {

// Most edges of a band lie beyond the distance of a point, and do not reach its row, which the tests of
// `point_near_edge` and `edge_crosses_ray` look at first: the same here, inline, leaves them the few that do.
bool may_be_near(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
    return p.x >= std::min(a.x, b.x) - distance && p.x <= std::max(a.x, b.x) + distance &&
           p.y >= std::min(a.y, b.y) - distance && p.y <= std::max(a.y, b.y) + distance;
}

// Of the edges that reach its row, those wholly on one side of it across are told without the products: the ray runs
// beyond the point, and crosses an edge where the point lies before where the edge passes its row.
bool crosses_ray(FixedPoint p, FixedPoint a, FixedPoint b) {
    if (p.y <= std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) return false;
    if (p.x < std::min(a.x, b.x)) return true;
    return p.x < std::max(a.x, b.x) && edge_crosses_ray(p, a, b);
}

// The edge from c to d lies wholly on one side of the line through a and b, further from it than the distance at both
// ends, and so further than that from any point of the edge from a to b, and that edge from any of its own: told in
// doubles, with room for their rounding, so that most edges beside another, as of rings close about one middle, are
// told apart from it without the exact tests of their ends. `reach` is the distance times the length from a to b.
bool beyond_line(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, double reach) {
    const double x = static_cast<double>(b.x) - a.x, y = static_cast<double>(b.y) - a.y;
    const double to_c = x * (static_cast<double>(c.y) - a.y) - y * (static_cast<double>(c.x) - a.x);
    const double to_d = x * (static_cast<double>(d.y) - a.y) - y * (static_cast<double>(d.x) - a.x);
    // Each product is below 2^65 and off by less than 2^13, and the reach by a few parts in 2^53.
    return (to_c > 0) == (to_d > 0) && std::min(std::abs(to_c), std::abs(to_d)) > reach * (1 + 0x1p-40) + 0x1p16;
}

}  // namespace

// A block whose edges the point lies beyond the distance of, and whose edges none reach its row beyond it.
bool EdgeBands::Block::far_from(FixedPoint p, int64_t distance) const {
    return p.x < left - distance || p.x > right + distance || p.y < top - distance || p.y > bottom + distance;
}

bool EdgeBands::Block::off_ray(FixedPoint p) const { return p.x >= right || p.y <= top || p.y > bottom; }

// An edge of a chain wholly beyond the point across crosses its ray where one of its ends lies above the point's row
// and the other not, as `crosses_ray` tells; along the chain those changes add up to that of its ends.
bool EdgeBands::Block::ray_told(FixedPoint p, bool& odd) const {
    if (off_ray(p)) return true;
    if (!chain || p.x >= left) return false;
    odd ^= (first_y < p.y) != (last_y < p.y);
    return true;
}

Place EdgeBands::place(FixedPoint p, int64_t distance) const {
    if (!covers(p)) return Place::outside;
    bool inside = false;
    const bool on_edge = any_in_band(
        band(p.y),
        [&](uint32_t i) {
            const FixedPoint a = contour_.points[i], b = contour_.points[i + 1];
            if (may_be_near(p, a, b, distance) && point_near_edge(p, a, b, distance)) return true;
            inside ^= crosses_ray(p, a, b);
            return false;
        },
        [&](const Block& block) { return block.far_from(p, distance) && block.ray_told(p, inside); });
    return on_edge ? Place::on_edge : inside ? Place::inside : Place::outside;
}

bool EdgeBands::contains(FixedPoint p) const {
    if (!covers(p)) return false;
    bool inside = false;
    any_in_band(
        band(p.y),
        [&](uint32_t i) {
            inside ^= crosses_ray(p, contour_.points[i], contour_.points[i + 1]);
            return false;
        },
        [&](const Block& block) { return block.ray_told(p, inside); });
    return inside;
}

bool EdgeBands::crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const {
    // A crossing lies within the bounds of both edges.
    const Block bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const auto misses = [&](const Block& block) {
        return block.right < bounds.left || block.left > bounds.right || block.bottom < bounds.top ||
               block.top > bounds.bottom;
    };
    const int last = band(std::max(a.y, b.y));
    for (int k = band(std::min(a.y, b.y)); k <= last; ++k) {
        if (any_in_band(
                k,
                [&](uint32_t i) {
                    const FixedPoint c = contour_.points[i], d = contour_.points[i + 1];
                    return edges_cross(a, b, c, d, distance);
                },
                misses))
            return true;
    }
    return false;
}

EdgeBands::Meeting EdgeBands::first_met(FixedPoint a, FixedPoint b, int64_t distance) const {
    // An edge that comes within the distance of the other lies within its bounds widened by the distance.
    const int64_t left = int64_t{std::min(a.x, b.x)} - distance, top = int64_t{std::min(a.y, b.y)} - distance;
    const int64_t right = int64_t{std::max(a.x, b.x)} + distance, bottom = int64_t{std::max(a.y, b.y)} + distance;
    const auto misses = [&](const Block& block) {
        return block.right < left || block.left > right || block.bottom < top || block.top > bottom;
    };
    const double x = static_cast<double>(b.x) - a.x, y = static_cast<double>(b.y) - a.y;
    const double reach = static_cast<double>(distance) * std::sqrt(x * x + y * y);
    Meeting meeting = Meeting::none;
    const int last = band(std::max(a.y, b.y));
    for (int k = band(std::min(a.y, b.y)); k <= last && meeting == Meeting::none; ++k) {
        any_in_band(
            k,
            [&](uint32_t i) {
                const FixedPoint c = contour_.points[i], d = contour_.points[i + 1];
                if (std::max(c.x, d.x) < left || std::min(c.x, d.x) > right || std::max(c.y, d.y) < top ||
                    std::min(c.y, d.y) > bottom)
                    return false;
                if (edges_cross(a, b, c, d, distance)) return meeting = Meeting::crosses, true;
                // Two edges that do not cross come nearest at an end of one of them.
                if (!beyond_line(a, b, c, d, reach) && edges_touch(a, b, c, d, distance))
                    return meeting = Meeting::touches, true;
                return false;
            },
            misses);
    }
    return meeting;
}

// Whether the visit is true of an edge of the band, which it meets in order until one. A whole part, or block, that
// the test of its bounds says no edge of passes the visit, or whose crossings of the ray it tells, is passed over, and
// counts as one met: so the count is at most that of the edges in order up to the one found.
template <class Visit, class Misses>
bool EdgeBands::any_in_band(int k, Visit visit, Misses misses) const {
    if (!blocks_) {  // a few edges
        const size_t from = listed_before(k), to = listed_before(k + 1);
        size_t j = from;
        while (j < to && !visit(bands_ == 1 ? static_cast<uint32_t>(j) : edges_[j])) ++j;
        met_ += j < to ? j - from + 1 : to - from;
        return j < to;
    }
    if (bands_ == 1) {
        const auto edge = [](size_t j) { return static_cast<uint32_t>(j); };
        return walk(k, edge, visit, misses);
    }
    return walk(
        k, [&](size_t j) { return edges_[j]; }, visit, misses);
}

// From each place, the largest part that begins there is tested first, and where it cannot be passed over, the parts
// of the level below it, down to the edges of a block: so the band is covered by the whole parts of the top level, then
// by those of each level below in turn, and the blocks, the last of which may hold fewer edges. The parts of a level
// are tested in a short loop of their own until one cannot be passed over; the walk then goes down into that one, and
// back up to the part after it once its parts are done.
template <class Entry, class Visit, class Misses>
bool EdgeBands::walk(int k, Entry entry, Visit& visit, Misses& misses) const {
    const size_t from = listed_before(k), to = listed_before(k + 1), listed = to - from;
    const std::vector<Level>& levels = blocks_->levels;
    std::array<const Block*, max_levels> band_parts;
    for (size_t level = 0; level < levels.size(); ++level)
        band_parts[level] = levels[level].parts.data() + levels[level].first[k];
    // How many parts of the level the band holds: the blocks counting the last, the levels above only whole ones.
    const auto parts_of = [listed](size_t level) {
        return level == 0 ? (listed + block - 1) >> level_bits : listed >> (level_bits * (level + 1));
    };
    std::array<size_t, max_levels> resume, ends;  // of each level that the walk has gone down from, below the top
    // The level, its parts from g to before `end` still to test, and how many levels the walk has gone down.
    size_t level = levels.size() - 1, g = 0, end = parts_of(level), down = 0;
    size_t tested = 0, passed = 0;  // edges tested, and parts passed over
    bool found = false;
    for (;;) {
        const Block* const parts = band_parts[level];
        const size_t first = g;
        while (g < end && misses(parts[g])) ++g;
        passed += g - first;
        if (g < end && level > 0) {
            resume[level] = g + 1, ends[level] = end;
            ++down, --level;
            g *= block, end = g + block;
        } else if (g < end) {
            const size_t at = from + g * block, last = std::min(at + block, to);
            size_t j = at;
            while (j < last && !visit(entry(j))) ++j;
            tested += j < last ? j - at + 1 : last - at;
            if (j < last) {
                found = true;
                break;
            }
            ++g;
        } else if (down > 0) {
            --down, ++level;
            g = resume[level], end = ends[level];
        } else if (level > 0) {  // the whole parts of the level below that those of this one leave
            g = end * block;
            end = parts_of(--level);
        } else {
            break;
        }
    }
    // What was met is counted once the walk ends, so that the count stays out of the loops: each edge tested, and each
    // part passed over as one.
    met_ += tested + passed;
    return found;
}

}  // namespace velloro

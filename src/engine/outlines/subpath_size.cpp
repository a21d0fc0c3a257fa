#include "engine/outlines/subpath_size.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

#include "engine/outlines/crossings.h"
#include "engine/outlines/orientation.h"
#include "engine/outlines/radix_sort.h"
#include "engine/outlines/subpath_inside.h"

namespace velloro {
namespace {

// An edge from its top down, in units.
struct Slant {
    double top_x, top_y, bottom_x, bottom_y;
    double x_at(double y) const { return top_x + (y - top_y) * (bottom_x - top_x) / (bottom_y - top_y); }
};

// What the edges hold between two rows where they keep one order across: trapezoids, the spans between each two of
// their crossings of the middle row, by the even-odd rule.
double held_between(std::vector<Slant>& edges, double top, double bottom, std::vector<double>& across) {
    const double middle = (top + bottom) / 2;
    across.clear();
    for (const Slant& e : edges) across.push_back(e.x_at(middle));
    std::sort(across.begin(), across.end());
    double width = 0;
    for (size_t i = 0; i + 1 < across.size(); i += 2) width += across[i + 1] - across[i];
    return width * (bottom - top);
}

// The rows strictly between top and bottom where two of the edges cross.
void crossing_rows(const std::vector<Slant>& edges, double top, double bottom, std::vector<double>& rows) {
    rows.clear();
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t k = i + 1; k < edges.size(); ++k) {
            const Slant &e = edges[i], &f = edges[k];
            const double at_top = e.x_at(top) - f.x_at(top), at_bottom = e.x_at(bottom) - f.x_at(bottom);
            if ((at_top < 0 && at_bottom > 0) || (at_top > 0 && at_bottom < 0)) {
                const double y = top + (bottom - top) * at_top / (at_top - at_bottom);
                if (y > top && y < bottom) rows.push_back(y);
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

bool on_one_line(const Outline& subpath) {
    const FixedPoint a = subpath.points[0];
    const auto far = std::find_if(subpath.points.begin(), subpath.points.end(), [&](FixedPoint p) { return p != a; });
    if (far == subpath.points.end()) return true;
    const ExactVector along = ExactVector::between(a, *far);
    return std::all_of(subpath.points.begin(), subpath.points.end(),
                       [&](FixedPoint p) { return along.cross(ExactVector::between(a, p)) == 0; });
}

double even_odd_area(const Outline& subpath, NestingWork& work) {
    std::vector<Slant> edges;
    std::vector<double> rows;
    for (int i = 0; i < subpath.count(); ++i) {
        FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        if (a.y == b.y) continue;
        // From the top, so that an edge run both ways is the same edge both times.
        if (std::tie(a.y, a.x) > std::tie(b.y, b.x)) std::swap(a, b);
        edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y)});
        rows.push_back(a.y);
    }
    for (const Slant& e : edges) rows.push_back(e.bottom_y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(edges.begin(), edges.end(), [](const Slant& e, const Slant& f) { return e.top_y < f.top_y; });
    work.add(edges.size() * (1 + static_cast<uint64_t>(std::log2(edges.size() + 1))));

    double area = 0;
    std::vector<Slant> spanning;
    std::vector<double> across, crossings;
    size_t next = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const double top = rows[r], bottom = rows[r + 1];
        std::erase_if(spanning, [&](const Slant& e) { return e.bottom_y <= top; });
        for (; next < edges.size() && edges[next].top_y <= top; ++next) spanning.push_back(edges[next]);
        // Where they keep their order across from the top of the band to its bottom, none of them cross within it.
        const auto by_top = [&](const Slant& e, const Slant& f) {
            return std::pair{e.x_at(top), e.x_at(bottom)} < std::pair{f.x_at(top), f.x_at(bottom)};
        };
        std::sort(spanning.begin(), spanning.end(), by_top);
        work.add(spanning.size() * (1 + static_cast<uint64_t>(std::log2(spanning.size() + 1))));
        crossings.clear();
        if (!std::is_sorted(spanning.begin(), spanning.end(),
                            [&](const Slant& e, const Slant& f) { return e.x_at(bottom) < f.x_at(bottom); })) {
            work.add(spanning.size() * spanning.size());
            crossing_rows(spanning, top, bottom, crossings);
        }
        double from = top;
        for (const double row : crossings) {
            area += held_between(spanning, from, row, across);
            from = row;
        }
        area += held_between(spanning, from, bottom, across);
    }
    return area / (double(fixed_one) * fixed_one);
}

// Where the signed area is known, and whether it is exactly none.
double inside_area(const Outline& subpath, double signed_area, bool no_signed_area, NestingWork& work) {
    if (!no_signed_area) return std::abs(signed_area);
    if (on_one_line(subpath)) return 0;
    return even_odd_area(subpath, work);
}

// The signed area as contour_signed_area works it out, term by term in the same order, whether twice it is exactly
// none or below none (twice_signed_area), and its top, the first vertex down the fill and then across, in one pass over
// the vertices.
double signed_area(const Outline& subpath, bool& none, bool& below_none, FixedPoint& top) {
    const std::vector<FixedPoint>& points = subpath.points;
    double sum = 0;
    __int128 twice = 0;
    // The top as one number that orders as the points do, down and then across, so that its search needs no branch.
    const auto down_then_across = [](FixedPoint p) {
        return int64_t{p.y} * (int64_t{1} << 32) + (int64_t{p.x} - INT32_MIN);
    };
    int64_t lowest = down_then_across(points.empty() ? FixedPoint{} : points[0]);
    if (!points.empty()) {
        // Each vertex turned into pixels once, as the end of one edge and then the start of the next.
        double a_x = fixed_to_real(points[0].x), a_y = fixed_to_real(points[0].y);
        const double first_y = a_y;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const FixedPoint a = points[i], b = points[i + 1];
            const double b_x = fixed_to_real(b.x), b_y = fixed_to_real(b.y);
            sum += (b_x - a_x) * (b_y + a_y - 2 * first_y);
            twice += int64_t{a.x} * b.y - __int128{int64_t{a.y} * b.x};
            lowest = std::min(lowest, down_then_across(a));
            a_x = b_x, a_y = b_y;
        }
    }
    none = twice == 0, below_none = twice < 0;
    top = {static_cast<int32_t>((lowest & UINT32_MAX) + INT32_MIN), static_cast<int32_t>(lowest >> 32)};
    return sum / 2;
}

// A double's bits as a number that orders as the double does, with both zeros alike. No area is NaN.
uint64_t ordered_bits(double value) {
    if (value == 0) value = 0;
    const auto bits = std::bit_cast<uint64_t>(value);
    return bits >> 63 ? ~bits : bits | uint64_t{1} << 63;
}

// From the largest down, of one size the earlier first. Where the subpaths come in long runs of falling or rising
// size, as where they nest one in another or are all of one size, a sort by comparison guesses right nearly every
// time; where they come in any order, a stable sort by radix of the sizes' bits, each digit of eleven a pass, where
// the digit is not the same for all.
std::vector<size_t> order_by_size(const std::vector<double>& areas) {
    const size_t n = areas.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Where the sizes rise after a subpath, and where they turn from falling to rising or back.
    size_t rises = 0, turns = 0;
    for (size_t i = 1, way = 0; i < n; ++i) {
        if (areas[i] == areas[i - 1]) continue;
        const size_t now = areas[i] > areas[i - 1] ? 1 : 2;
        rises += now == 1;
        turns += way != 0 && now != way;
        way = now;
    }
    if (rises == 0) return order;
    // Below twice the digits of the radix, its passes cost more than the comparisons.
    constexpr size_t few = 4096, few_turns = 64;
    if (n < few || turns < few_turns || n > UINT32_MAX) {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return areas[a] > areas[b]; });
        return order;
    }
    // Keys ascending for sizes descending, less the high and low bits that all share, which order none of them: where
    // the sizes come from few units, as where subpaths are squares of a few points, they need few digits, and a key
    // that leaves room for its subpath's number goes with it in one word, which halves what each pass moves.
    std::vector<uint64_t> keys(n);
    uint64_t differ = 0;
    for (size_t i = 0; i < n; ++i) keys[i] = ~ordered_bits(areas[i]), differ |= keys[i] ^ keys[0];
    const int low = std::countr_zero(differ), bits = std::bit_width(differ) - low;
    const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    if (const int number_bits = std::bit_width(n - 1); bits + number_bits <= 64) {
        const uint64_t number = (uint64_t{1} << number_bits) - 1;
        std::vector<uint64_t> keyed(n), spare;
        for (size_t i = 0; i < n; ++i) keyed[i] = (keys[i] >> low & mask) << number_bits | i;
        sort_by_key_bits(keyed, spare, bits, [&](uint64_t k) { return k >> number_bits; });
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<size_t>(keyed[i] & number);
        return order;
    }
    std::vector<std::pair<uint64_t, uint32_t>> keyed(n), spare;
    for (size_t i = 0; i < n; ++i) keyed[i] = {keys[i] >> low & mask, static_cast<uint32_t>(i)};
    sort_by_key_bits(keyed, spare, bits, [](const std::pair<uint64_t, uint32_t>& k) { return k.first; });
    for (size_t i = 0; i < n; ++i) order[i] = keyed[i].second;
    return order;
}

}  // namespace

double inside_area(const Outline& subpath, NestingWork& work) {
    return inside_area(subpath, contour_signed_area(subpath), twice_signed_area(subpath) == 0, work);
}

SubpathSizes subpath_sizes(const std::vector<Outline>& subpaths, NestingWork& work) {
    const size_t n = subpaths.size();
    SubpathSizes sizes{std::vector<double>(n),     std::vector<double>(n), std::vector<bool>(n), {},
                       std::vector<FixedPoint>(n), std::vector<bool>(n)};
    for (size_t i = 0; i < n; ++i) {
        bool no_signed_area = false, left_down = false;
        sizes.signed_areas[i] = signed_area(subpaths[i], no_signed_area, left_down, sizes.tops[i]);
        sizes.left_down[i] = left_down;
        sizes.areas[i] = inside_area(subpaths[i], sizes.signed_areas[i], no_signed_area, work);
        sizes.hold_nothing[i] = sizes.areas[i] == 0;
        sizes.edges += static_cast<size_t>(subpaths[i].count());
        // Each edge read counts one, so that a stop is seen while a large fill's are.
        work.add(static_cast<uint64_t>(subpaths[i].count()));
    }
    work.add(n * static_cast<uint64_t>(std::bit_width(n)));  // as a sort by comparison would count
    sizes.order = order_by_size(sizes.areas);
    return sizes;
}

}  // namespace velloro

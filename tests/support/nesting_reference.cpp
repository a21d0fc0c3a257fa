#include "support/nesting_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <span>
#include <tuple>

#include "engine/outlines/crossings.h"
#include "engine/outlines/orientation.h"
#include "support/point_within_reference.h"

namespace velloro {
namespace {

constexpr size_t none = SIZE_MAX;

// Every vertex once: the last point repeats the first.
std::span<const FixedPoint> vertices_of(const Outline& subpath) {
    return {subpath.points.data(), static_cast<size_t>(subpath.count())};
}

using Wide = __int128;

// A crossing of a row, at x = numerator / denominator, the denominator positive.
struct Crossing {
    Wide numerator, denominator;
};

bool before(const Crossing& a, const Crossing& b) { return a.numerator * b.denominator < b.numerator * a.denominator; }

// Whether a / b < c / d, all four positive, a and c under 2^100, b and d at most 2^64: by their whole parts, then by
// their remainders, whose products with the other's denominator stay under 2^128.
bool less_fraction(Wide a, Wide b, Wide c, Wide d) {
    if (a / b != c / d) return a / b < c / d;
    using Unsigned = unsigned __int128;
    return Unsigned(a % b) * Unsigned(d) < Unsigned(c % d) * Unsigned(b);
}

// The whole number nearest a / b, for b positive, halves away from zero.
Wide rounded_quotient(Wide a, Wide b) {
    const Wide magnitude = ((a < 0 ? -a : a) * 2 + b) / (2 * b);
    return a < 0 ? -magnitude : magnitude;
}

// The middle of the widest span across row y, the first from the left of those as wide, where it is wider than a unit.
// An edge crosses a row below its upper end, down to its lower end, as in edge_crosses_ray; the spans run from each
// crossing of odd count from the left to the next.
std::optional<FixedPoint> middle_of_widest_span(const Outline& subpath, int64_t y) {
    std::vector<Crossing> crossings;
    for (int i = 0; i < subpath.count(); ++i) {
        FixedPoint upper = subpath.points[i], lower = subpath.points[i + 1];
        if (upper.y > lower.y) std::swap(upper, lower);
        if (y <= upper.y || y > lower.y) continue;
        // Along the edge from its upper end: x = upper.x + (y - upper.y) (lower.x - upper.x) / (lower.y - upper.y).
        const Wide down = Wide{lower.y} - upper.y;
        crossings.push_back({Wide{upper.x} * down + (y - upper.y) * (Wide{lower.x} - upper.x), down});
    }
    std::sort(crossings.begin(), crossings.end(), before);
    std::optional<FixedPoint> middle;
    Wide widest_numerator = 0, widest_denominator = 1;  // of the widest span so far
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const Crossing &left = crossings[i], &right = crossings[i + 1];
        const Wide denominator = left.denominator * right.denominator;
        const Wide width = right.numerator * left.denominator - left.numerator * right.denominator;
        if (width <= denominator) continue;  // a unit or less
        if (middle && !less_fraction(widest_numerator, widest_denominator, width, denominator)) continue;
        widest_numerator = width, widest_denominator = denominator;
        const Wide sum = left.numerator * right.denominator + right.numerator * left.denominator;
        middle = FixedPoint{static_cast<Fixed>(rounded_quotient(sum, 2 * denominator)), static_cast<Fixed>(y)};
    }
    return middle;
}

Wide floor_half(Wide sum) { return sum >= 0 ? sum / 2 : -((-sum + 1) / 2); }

// The middle of the widest span across the middle row, its half unit rounded down the page; where none there is wider
// than a unit, across the first row from the top that lies halfway between two rows of vertices, with rows at least
// two apart, its half unit rounded up the page; where none has, the highest and the lowest rows between each two rows
// of vertices where two edges cross count as rows of vertices too.
std::optional<FixedPoint> point_inside(const Outline& subpath) {
    const Wide middle_row = floor_half(Wide{subpath.bounds.top} + subpath.bounds.bottom + 1);
    if (const std::optional<FixedPoint> middle = middle_of_widest_span(subpath, static_cast<int64_t>(middle_row)))
        return middle;
    std::vector<int64_t> rows;
    for (const FixedPoint v : vertices_of(subpath)) rows.push_back(v.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i + 1] - rows[i] < 2) continue;
        const auto halfway = static_cast<int64_t>(floor_half(Wide{rows[i]} + rows[i + 1]));
        if (const std::optional<FixedPoint> middle = middle_of_widest_span(subpath, halfway)) return middle;
    }
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const std::vector<int64_t> crossed = reference_rows_with_crossings(subpath, rows[i], rows[i + 1]);
        for (size_t k = 0; k + 1 < crossed.size(); ++k) {
            if (crossed[k + 1] - crossed[k] < 2) continue;
            const auto halfway = static_cast<int64_t>(floor_half(Wide{crossed[k]} + crossed[k + 1]));
            if (const std::optional<FixedPoint> middle = middle_of_widest_span(subpath, halfway)) return middle;
        }
    }
    return std::nullopt;
}

bool inside_by_even_odd(FixedPoint p, const Outline& outline) {
    bool inside = false;
    for (int i = 0; i < outline.count(); ++i) {
        if (edge_crosses_ray(p, outline.points[i], outline.points[i + 1])) inside = !inside;
    }
    return inside;
}

bool on_an_edge(FixedPoint p, const Outline& outline, int64_t distance) {
    for (int i = 0; i < outline.count(); ++i) {
        if (reference_near_segment(p, outline.points[i], outline.points[i + 1], distance)) return true;
    }
    return false;
}

bool bounds_within(const LongRect& inner, const LongRect& outer, int64_t distance) {
    return inner.left >= outer.left - distance && inner.top >= outer.top - distance &&
           inner.right <= int64_t{outer.right} + distance && inner.bottom <= int64_t{outer.bottom} + distance;
}

// Which side of the line through a and b the point lies on: -1, 0 on the line, or 1.
int side_of(FixedPoint a, FixedPoint b, FixedPoint p) {
    const __int128 c = ExactVector::between(a, b).cross(ExactVector::between(a, p));
    return (c > 0) - (c < 0);
}

// Each edge has its ends strictly on either side of the other's line, so they meet at one point, no end of either.
bool cross_properly(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d) {
    return side_of(a, b, c) * side_of(a, b, d) < 0 && side_of(c, d, a) * side_of(c, d, b) < 0;
}

bool touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance) {
    return reference_near_segment(a, c, d, distance) || reference_near_segment(b, c, d, distance) ||
           reference_near_segment(c, a, b, distance) || reference_near_segment(d, a, b, distance);
}

bool edges_cross(const Outline& inner, const Outline& outer, int64_t distance) {
    for (int i = 0; i < inner.count(); ++i) {
        const FixedPoint a = inner.points[i], b = inner.points[i + 1];
        for (int k = 0; k < outer.count(); ++k) {
            const FixedPoint c = outer.points[k], d = outer.points[k + 1];
            if (cross_properly(a, b, c, d) && !touch(a, b, c, d, distance)) return true;
        }
    }
    return false;
}

// The shoelace sum over its vertices, in whole Fixed units, so that no rounding hides an area of nothing.
bool has_no_signed_area(const Outline& subpath) {
    __int128 sum = 0;
    for (int i = 0; i < subpath.count(); ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        sum += __int128{a.x} * b.y - __int128{b.x} * a.y;
    }
    return sum == 0;
}

bool all_on_one_line(const Outline& subpath) {
    for (const FixedPoint p : subpath.points) {
        for (const FixedPoint q : subpath.points) {
            if (side_of(subpath.points[0], p, q) != 0) return false;
        }
    }
    return true;
}

// The area by the even-odd rule: between each two rows where an edge begins, ends or crosses another, the edges keep
// their order across, so the inside is the spans across the middle row times the height. Each edge is taken from its
// upper end, so that the subpath run the other way comes to the same area, to the last bit.
double even_odd_area(const Outline& subpath) {
    std::vector<double> rows;
    for (const FixedPoint p : subpath.points) rows.push_back(p.y);
    const auto downwards = [](FixedPoint& a, FixedPoint& b) {
        if (std::tie(a.y, a.x) > std::tie(b.y, b.x)) std::swap(a, b);
    };
    const auto x_at = [&](FixedPoint a, FixedPoint b, double y) {
        downwards(a, b);
        return a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
    };
    for (int i = 0; i < subpath.count(); ++i) {
        for (int k = 0; k < subpath.count(); ++k) {
            FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            FixedPoint c = subpath.points[k], d = subpath.points[k + 1];
            downwards(a, b), downwards(c, d);
            if (!cross_properly(a, b, c, d)) continue;
            // Where the two lines meet, by the parameter along a to b.
            const ExactVector ab = ExactVector::between(a, b), cd = ExactVector::between(c, d);
            const double t = double(ExactVector::between(a, c).cross(cd)) / double(ab.cross(cd));
            rows.push_back(a.y + t * (double(b.y) - a.y));
        }
    }
    std::sort(rows.begin(), rows.end());
    double area = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        if (rows[r] == rows[r + 1]) continue;
        const double middle = (rows[r] + rows[r + 1]) / 2;
        std::vector<double> across;
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            if ((a.y < middle) != (b.y < middle)) across.push_back(x_at(a, b, middle));
        }
        std::sort(across.begin(), across.end());
        for (size_t i = 0; i + 1 < across.size(); i += 2) area += (across[i + 1] - across[i]) * (rows[r + 1] - rows[r]);
    }
    return area / (double(fixed_one) * fixed_one);
}

// How much the subpath holds by the even-odd rule.
double size_of(const Outline& subpath) {
    if (!has_no_signed_area(subpath)) return std::abs(contour_signed_area(subpath));
    return all_on_one_line(subpath) ? 0 : even_odd_area(subpath);
}

std::vector<size_t> size_order(const std::vector<Outline>& subpaths) {
    std::vector<double> sizes;
    for (const Outline& subpath : subpaths) sizes.push_back(size_of(subpath));
    std::vector<size_t> order(subpaths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    return order;
}

}  // namespace

// Whether the point lies within the distance of the segment from a to b, exactly: of its nearer end, where the point
// lies beyond that end along the segment, else of the segment's line. Coordinates differ by less than 2^32, so the
// products below stay under 2^66; the distance is under a pixel.
bool reference_near_segment(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
    const Wide dx = Wide{b.x} - a.x, dy = Wide{b.y} - a.y, px = Wide{p.x} - a.x, py = Wide{p.y} - a.y;
    const Wide squared = Wide{distance} * distance;
    const Wide along = px * dx + py * dy, length = dx * dx + dy * dy;
    if (along <= 0) return px * px + py * py <= squared;
    if (along >= length) return (px - dx) * (px - dx) + (py - dy) * (py - dy) <= squared;
    // The distance from the line is |across| / sqrt(length). Where |across| is 2^62 or more, its square, which would
    // not fit, is beyond squared * length, which is under 2^32 * 2^65.
    const Wide across = dx * py - dy * px;
    const Wide magnitude = across < 0 ? -across : across;
    return magnitude < (Wide{1} << 62) && magnitude * magnitude <= squared * length;
}

double reference_inside_area(const Outline& subpath) { return size_of(subpath); }

bool reference_lies_inside(const Outline& inner, const Outline& outer, int64_t distance) {
    if (size_of(inner) == 0 || size_of(outer) == 0) return false;
    if (!bounds_within(inner.bounds, outer.bounds, distance)) return false;  // 1
    bool clear_vertex = false;
    for (const FixedPoint v : vertices_of(inner)) {
        const bool inside = inside_by_even_odd(v, outer), on_edge = on_an_edge(v, outer, distance);
        if (!inside && !on_edge) return false;  // 2
        clear_vertex = clear_vertex || (inside && !on_edge);
    }
    if (edges_cross(inner, outer, distance)) return false;  // 3
    if (clear_vertex) return true;                          // 4
    const std::optional<FixedPoint> middle = point_inside(inner);
    return middle && inside_by_even_odd(*middle, outer);
}

std::vector<SubpathPlace> reference_places(const std::vector<Outline>& subpaths, FillRule rule) {
    std::vector<SubpathPlace> places(subpaths.size());
    const std::vector<size_t> order = size_order(subpaths);
    for (size_t rank = 0; rank < order.size(); ++rank) {
        for (size_t before = 0; before < rank; ++before) {
            if (reference_lies_inside(subpaths[order[rank]], subpaths[order[before]], on_edge_distance))
                places[order[rank]].around = order[before];
        }
    }
    std::vector<int> winding(subpaths.size(), 0);  // just inside each
    for (const size_t i : order) {
        const size_t around = places[i].around;
        const int outside = around == none ? 0 : winding[around];
        winding[i] = outside + (contour_signed_area(subpaths[i]) < 0 ? -1 : 1);
        if (rule == FillRule::nonzero) places[i].boundary = (outside == 0) != (winding[i] == 0);
    }
    for (const size_t i : order) {
        size_t around = places[i].around;
        while (around != none && !places[around].boundary) around = places[around].around;
        places[i].hole = around != none && !places[around].hole;
        places[i].apart = !places[i].boundary && places[i].around != none &&
                          !reference_lies_inside(subpaths[i], subpaths[places[i].around], rounding_distance);
    }
    return places;
}

std::string describe_fill(const std::vector<Outline>& subpaths) {
    std::string text;
    char number[40];
    for (const Outline& subpath : subpaths) {
        const char* op = "m";
        for (const FixedPoint v : vertices_of(subpath)) {
            std::snprintf(number, sizeof number, "%.7g %.7g %s ", fixed_to_real(v.x), fixed_to_real(v.y), op);
            text += number;
            op = "l";
        }
        text += "h\n";
    }
    return text;
}

std::string place_differences(const std::vector<SubpathPlace>& actual, const std::vector<SubpathPlace>& expected) {
    std::string text;
    const auto field = [&](std::string& line, const char* name, long long got, long long wanted) {
        if (got == wanted) return;
        line += line.empty() ? ": " : ", ";
        line += name + (" " + std::to_string(got) + " (expected " + std::to_string(wanted) + ")");
    };
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        const SubpathPlace &a = actual[i], &e = expected[i];
        std::string line;
        const auto number = [](size_t around) { return around == none ? -1LL : static_cast<long long>(around); };
        field(line, "around", number(a.around), number(e.around));
        field(line, "boundary", a.boundary, e.boundary);
        field(line, "hole", a.hole, e.hole);
        field(line, "apart", a.apart, e.apart);
        if (!line.empty()) text += std::to_string(i) + line + "\n";
    }
    if (actual.size() != expected.size()) text += "no place for every subpath\n";
    return text;
}

const char* nesting_way_name(NestingWay way) {
    switch (way) {
    case NestingWay::sweep: return "the sweep";
    case NestingWay::grid: return "pairs in a grid";
    case NestingWay::ranks: return "pairs by rank";
    case NestingWay::tops: return "the sweep and trees of tops";
    case NestingWay::touching: return "pairs in a grid of where they touch";
    case NestingWay::cheaper: break;
    }
    return "the cheaper way";
}

}  // namespace velloro

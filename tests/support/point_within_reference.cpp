#include "support/point_within_reference.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace velloro {

std::vector<int64_t> reference_rows_with_crossings(const Outline& subpath, int64_t top, int64_t bottom) {
    std::vector<std::pair<FixedPoint, FixedPoint>> across;
    for (int k = 0; k < subpath.count(); ++k) {
        const FixedPoint a = subpath.points[k], b = subpath.points[k + 1];
        if (std::min(a.y, b.y) <= top && std::max(a.y, b.y) >= bottom) across.emplace_back(a, b);
    }
    // The sign of the second edge's x less the first's on row y.
    const auto order = [](const std::pair<FixedPoint, FixedPoint>& p, const std::pair<FixedPoint, FixedPoint>& q,
                          int64_t y) {
        const auto times_height = [y](FixedPoint a, FixedPoint b) {
            if (a.y > b.y) std::swap(a, b);
            return __int128{a.x} * (int64_t{b.y} - a.y) + __int128{y - a.y} * (int64_t{b.x} - a.x);
        };
        const int64_t p_height = std::abs(int64_t{p.second.y} - p.first.y);
        const int64_t q_height = std::abs(int64_t{q.second.y} - q.first.y);
        const __int128 d = times_height(q.first, q.second) * p_height - times_height(p.first, p.second) * q_height;
        return (d > 0) - (d < 0);
    };
    // Each pair's is the last row where their order is not yet the one at the bottom, found by halving; of those, the
    // highest and the lowest count.
    std::vector<int64_t> rows = {top, bottom};
    for (size_t p = 0; p < across.size(); ++p) {
        for (size_t q = p + 1; q < across.size(); ++q) {
            const int at_top = order(across[p], across[q], top), at_bottom = order(across[p], across[q], bottom);
            if (at_top * at_bottom >= 0) continue;
            int64_t before = top, after = bottom;
            while (after - before > 1) {
                const int64_t half = before + (after - before) / 2;
                (order(across[p], across[q], half) == at_bottom ? after : before) = half;
            }
            rows.push_back(before);
        }
    }
    std::sort(rows.begin(), rows.end());
    if (rows.size() > 4) rows.erase(rows.begin() + 2, rows.end() - 2);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<FixedPoint> reference_point_within(const Outline& subpath) {
    // The widest span across a row: first the middle one, else one halfway between two rows of vertices, from the top.
    const auto widest_at = [&](int64_t y) -> std::optional<FixedPoint> {
        std::vector<double> crossings;
        for (int i = 0; i < subpath.count(); ++i) {
            const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
            if ((a.y < y) == (b.y < y)) continue;
            crossings.push_back(a.x + (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                          (static_cast<double>(b.y) - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        double left = 0, right = 0;
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i + 1] - crossings[i] > right - left)
                std::tie(left, right) = std::tie(crossings[i], crossings[i + 1]);
        }
        if (right - left <= 1) return std::nullopt;
        return FixedPoint{static_cast<Fixed>(std::lround((left + right) / 2)), static_cast<Fixed>(y)};
    };
    const int64_t middle = (int64_t{subpath.bounds.top} + subpath.bounds.bottom + 1) >> 1;
    if (std::optional<FixedPoint> found = widest_at(middle)) return found;
    std::vector<int32_t> rows;
    for (const FixedPoint p : subpath.points) rows.push_back(p.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i + 1] - int64_t{rows[i]} < 2) continue;
        if (std::optional<FixedPoint> found = widest_at((int64_t{rows[i]} + rows[i + 1]) >> 1)) return found;
    }
    // Else the highest and the lowest rows between each two where two edges cross count as rows of vertices too.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const std::vector<int64_t> events = reference_rows_with_crossings(subpath, rows[i], rows[i + 1]);
        for (size_t e = 0; e + 1 < events.size(); ++e) {
            if (events[e + 1] - events[e] < 2) continue;
            if (std::optional<FixedPoint> found = widest_at((events[e] + events[e + 1]) >> 1)) return found;
        }
    }
    return std::nullopt;
}

}  // namespace velloro

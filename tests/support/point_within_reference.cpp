#include "support/point_within_reference.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace velloro {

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
    const int64_t middle = (int64_t{subpath.bounds.top} + subpath.bounds.bottom + 1) / 2;
    if (std::optional<FixedPoint> found = widest_at(middle)) return found;
    std::vector<int32_t> rows;
    for (const FixedPoint p : subpath.points) rows.push_back(p.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i + 1] - int64_t{rows[i]} < 2) continue;
        if (std::optional<FixedPoint> found = widest_at((int64_t{rows[i]} + rows[i + 1]) / 2)) return found;
    }
    return std::nullopt;
}

}  // namespace velloro

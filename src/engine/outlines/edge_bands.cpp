#include "engine/outlines/edge_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/outlines/crossings.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
// The bands are few enough that each edge is listed in a few of them, about three on average, and there is no more
// than one for every four edges.
EdgeBands::EdgeBands(const Outline& contour) : contour_(contour) {
    const int edges = contour.count();
    top_ = int64_t{contour.bounds.top} - on_edge_distance;
    height_ = int64_t{contour.bounds.bottom} + on_edge_distance - top_ + 1;
    inverse_height_ = 1.0 / static_cast<double>(height_);
    double heights = 0;
    for (int i = 0; i < edges; ++i)
        heights += std::abs(static_cast<double>(contour.points[i + 1].y) - contour.points[i].y) + 2 * on_edge_distance;
    const double fit = 2.0 * edges * static_cast<double>(height_) / std::max(heights, 1.0);
    bands_ = static_cast<int>(std::clamp<double>(fit, 1, std::max(edges / 4, 1)));
    most_in_band_ = static_cast<uint64_t>(edges);
    if (bands_ == 1) return;  // every edge, in order: nothing to list
    // Each edge's first and last band within the on-edge distance, counted and then kept for the listing.
    std::vector<std::array<int, 2>> reach(static_cast<size_t>(edges));
    starts_.assign(bands_ + 1, 0);
    for (int i = 0; i < edges; ++i) {
        const FixedPoint a = contour.points[i], b = contour.points[i + 1];
        const int first = band(int64_t{std::min(a.y, b.y)} - on_edge_distance);
        const int last = band(int64_t{std::max(a.y, b.y)} + on_edge_distance);
        reach[i] = {first, last};
        for (int k = first; k <= last; ++k) ++starts_[k + 1];
    }
    most_in_band_ = *std::max_element(starts_.begin(), starts_.end());
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    edges_.resize(starts_.back());
    std::vector<size_t> filled(starts_.begin(), starts_.end() - 1);
    for (int i = 0; i < edges; ++i) {
        for (int k = reach[i][0]; k <= reach[i][1]; ++k) edges_[filled[k]++] = static_cast<uint32_t>(i);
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

}  // namespace

Place EdgeBands::place(FixedPoint p, int64_t distance) const {
    if (!covers(p)) return Place::outside;
    bool inside = false;
    const bool on_edge = any_in_band(band(p.y), [&](uint32_t i) {
        const FixedPoint a = contour_.points[i], b = contour_.points[i + 1];
        if (may_be_near(p, a, b, distance) && point_near_edge(p, a, b, distance)) return true;
        inside ^= crosses_ray(p, a, b);
        return false;
    });
    return on_edge ? Place::on_edge : inside ? Place::inside : Place::outside;
}

bool EdgeBands::contains(FixedPoint p) const {
    if (!covers(p)) return false;
    bool inside = false;
    any_in_band(band(p.y), [&](uint32_t i) {
        const FixedPoint a = contour_.points[i], b = contour_.points[i + 1];
        inside ^= crosses_ray(p, a, b);
        return false;
    });
    return inside;
}

bool EdgeBands::crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const {
    const int last = band(std::max(a.y, b.y));
    for (int k = band(std::min(a.y, b.y)); k <= last; ++k) {
        if (any_in_band(k, [&](uint32_t i) {
                const FixedPoint c = contour_.points[i], d = contour_.points[i + 1];
                return edges_cross(a, b, c, d, distance);
            }))
            return true;
    }
    return false;
}

// Whether the visit is true of an edge of the band, which it meets in order until one.
template <class Visit>
bool EdgeBands::any_in_band(int k, Visit visit) const {
    // What was met is counted once the walk ends, so that the count stays out of the loop.
    if (bands_ == 1) {
        const auto edges = static_cast<uint32_t>(contour_.count());
        for (uint32_t i = 0; i < edges; ++i) {
            if (visit(i)) {
                met_ += i + 1;
                return true;
            }
        }
        met_ += edges;
        return false;
    }
    const auto first = edges_.begin() + static_cast<std::ptrdiff_t>(starts_[k]);
    const auto last = edges_.begin() + static_cast<std::ptrdiff_t>(starts_[k + 1]);
    const auto found = std::find_if(first, last, visit);
    met_ += static_cast<uint64_t>(found - first) + (found != last);
    return found != last;
}

}  // namespace velloro

#include "engine/outlines/subpath_nesting.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>

#include "engine/outlines/orientation.h"

namespace velloro {
namespace {

constexpr size_t none = SIZE_MAX;

// How near a point must come to an edge to lie on it: a curve may stand this far, its flatness, from the chords that
// stand for it.
constexpr int64_t on_edge_distance = fixed_one / 4;
// How near a point must come to an edge to lie on it exactly: points worked out apart round this far from one line.
constexpr int64_t rounding_distance = 2;

bool bounds_within(const LongRect& inner, const LongRect& outer, int64_t distance) {
    return int64_t{outer.top} - distance <= inner.top && int64_t{outer.left} - distance <= inner.left &&
           inner.bottom <= int64_t{outer.bottom} + distance && inner.right <= int64_t{outer.right} + distance;
}

bool near_edge(FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
    if (p.x < std::min(a.x, b.x) - distance || p.x > std::max(a.x, b.x) + distance ||
        p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance)
        return false;
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
    const double length = dx * dx + dy * dy;
    const double along = length == 0 ? 0 : std::clamp((px * dx + py * dy) / length, 0.0, 1.0);
    const double ox = px - along * dx, oy = py - along * dy;
    return ox * ox + oy * oy <= static_cast<double>(distance) * distance;
}

// The height over which an edge meets points that lie on it.
double reach_height(FixedPoint a, FixedPoint b) {
    return std::abs(static_cast<double>(b.y) - a.y) + 2 * on_edge_distance + 1;
}

// Into how many rows of equal height to cut a height that edges of these summed heights cross, so that the edges,
// each listed in every row it reaches, make no more than a few entries each: an edge of height h reaches at most
// h x rows / height + 2 rows.
int row_count(double edge_heights, size_t edges, int64_t height, size_t most) {
    const double fit = 2.0 * static_cast<double>(edges) * static_cast<double>(height) / std::max(edge_heights, 1.0);
    return static_cast<int>(std::clamp<double>(fit, 1, static_cast<double>(std::max<size_t>(most, 1))));
}

enum class Place { outside, on_edge, inside };

// A subpath's edges by bands across it, so that the test of a point meets only the edges that reach its band.
class EdgeBands {
public:
    explicit EdgeBands(const Outline& contour) : contour_(contour) {
        const int edges = contour.count();
        top_ = int64_t{contour.bounds.top} - on_edge_distance;
        height_ = int64_t{contour.bounds.bottom} + on_edge_distance - top_ + 1;
        double heights = 0;
        for (int i = 0; i < edges; ++i) heights += reach_height(contour.points[i], contour.points[i + 1]);
        bands_ = row_count(heights, edges, height_, std::min(edges / 4, 256));
        std::vector<std::pair<int, int>> reach(edges);
        starts_.assign(bands_ + 1, 0);
        for (int i = 0; i < edges; ++i) {
            const FixedPoint a = contour.points[i], b = contour.points[i + 1];
            reach[i] = {band(std::min(a.y, b.y) - on_edge_distance), band(std::max(a.y, b.y) + on_edge_distance)};
            for (int k = reach[i].first; k <= reach[i].second; ++k) ++starts_[k + 1];
        }
        std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
        edges_.resize(starts_.back());
        std::vector<size_t> filled(starts_.begin(), starts_.end() - 1);
        for (int i = 0; i < edges; ++i) {
            for (int k = reach[i].first; k <= reach[i].second; ++k) edges_[filled[k]++] = i;
        }
    }

    // A point lies on the edge within the distance, which is at most on_edge_distance.
    Place place(FixedPoint p, int64_t distance) const {
        const LongRect& r = contour_.bounds;
        if (p.y < top_ || p.y >= top_ + height_ || p.x < int64_t{r.left} - on_edge_distance ||
            p.x > int64_t{r.right} + on_edge_distance)
            return Place::outside;
        const int k = band(p.y);
        bool inside = false;
        for (size_t e = starts_[k]; e < starts_[k + 1]; ++e) {
            const FixedPoint a = contour_.points[edges_[e]], b = contour_.points[edges_[e] + 1];
            if (near_edge(p, a, b, distance)) return Place::on_edge;
            if (edge_crosses_ray(p, a, b)) inside = !inside;
        }
        return inside ? Place::inside : Place::outside;
    }

private:
    int band(int64_t y) const {
        return static_cast<int>(std::clamp<int64_t>((y - top_) * bands_ / height_, 0, bands_ - 1));
    }

    const Outline& contour_;
    int bands_;
    int64_t top_, height_;
    std::vector<size_t> starts_;  // where each band's edges begin in edges_
    std::vector<uint32_t> edges_;
};

// A point inside the subpath, away from its edges where it can be: the middle of its widest span across the middle.
FixedPoint point_inside(const Outline& subpath) {
    const double y = (static_cast<double>(subpath.bounds.top) + subpath.bounds.bottom) / 2 + 0.5;
    std::vector<double> crossings;
    for (int i = 0; i < subpath.count(); ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        if ((a.y < y) == (b.y < y)) continue;
        crossings.push_back(a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    double left = subpath.points.front().x, right = left;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        if (crossings[i + 1] - crossings[i] > right - left)
            std::tie(left, right) = std::tie(crossings[i], crossings[i + 1]);
    }
    return {static_cast<Fixed>(std::lround((left + right) / 2)), static_cast<Fixed>(std::lround(y))};
}

// How far each subpath reaches across each of a few rows of the whole fill. A point beyond that in its row lies outside
// the subpath, which is the answer for most of the subpaths around one that does not lie in them; the rows of all
// subpaths lie side by side, so a search through them reads memory in order.
class RowReaches {
public:
    // The rows are few enough that there are no more reaches than a few for each edge, nor more row visits.
    RowReaches(const std::vector<const Outline*>& ranked, const LongRect& area) : count_(ranked.size()) {
        constexpr size_t most_reaches = size_t{1} << 21;
        top_ = int64_t{area.top} - on_edge_distance;
        height_ = int64_t{area.bottom} + on_edge_distance - top_ + 1;
        size_t edges = 0;
        double heights = 0;
        for (const Outline* contour : ranked) {
            edges += contour->count();
            for (int i = 0; i < contour->count(); ++i)
                heights += reach_height(contour->points[i], contour->points[i + 1]);
        }
        const size_t count = std::max<size_t>(count_, 1);
        rows_ = row_count(heights, edges, height_, std::min({size_t{256}, most_reaches / count, 2 * edges / count}));
        reaches_.assign(rows_ * count_, {fixed_max, fixed_min});
        for (size_t rank = 0; rank < count_; ++rank) {
            const Outline& contour = *ranked[rank];
            for (int i = 0; i < contour.count(); ++i) add_edge(rank, contour.points[i], contour.points[i + 1]);
        }
    }

    bool may_hold(size_t rank, FixedPoint p) const {
        if (p.y < top_ || p.y >= top_ + height_) return false;
        const Reach& reach = reaches_[row(p.y) * count_ + rank];
        return reach.left <= p.x && p.x <= reach.right;
    }

private:
    struct Reach {
        int32_t left, right;
    };

    // Where the edge runs within each row it meets, widened by the distance at which a point lies on it.
    void add_edge(size_t rank, FixedPoint a, FixedPoint b) {
        if (a.y > b.y) std::swap(a, b);
        for (int r = row(int64_t{a.y} - on_edge_distance); r <= row(int64_t{b.y} + on_edge_distance); ++r) {
            const double row_top =
                static_cast<double>(top_) + static_cast<double>(height_) * r / rows_ - on_edge_distance;
            const double row_bottom =
                static_cast<double>(top_) + static_cast<double>(height_) * (r + 1) / rows_ + on_edge_distance;
            double left = a.x, right = b.x;
            if (b.y != a.y) {
                const double slope = (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
                left = a.x + (std::clamp<double>(row_top, a.y, b.y) - a.y) * slope;
                right = a.x + (std::clamp<double>(row_bottom, a.y, b.y) - a.y) * slope;
            }
            if (left > right) std::swap(left, right);
            Reach& reach = reaches_[r * count_ + rank];
            reach.left = saturate_real(std::min<double>(reach.left, left - on_edge_distance - 1));
            reach.right = saturate_real(std::max<double>(reach.right, right + on_edge_distance + 1));
        }
    }

    int row(int64_t y) const {
        return static_cast<int>(std::clamp<int64_t>((y - top_) * rows_ / height_, 0, rows_ - 1));
    }

    size_t count_;
    int rows_;
    int64_t top_, height_;
    std::vector<Reach> reaches_;  // row by row, each row by rank
};

// The subpaths from the largest down, each with what the tests of others against it need.
class RankedSubpaths {
public:
    RankedSubpaths(std::vector<const Outline*> ranked, const LongRect& area)
        : ranked_(std::move(ranked)),
          reaches_(ranked_, area),
          bands_(ranked_.size()),
          first_vertex_(ranked_.size(), 0),
          middles_(ranked_.size()) {}

    // Every vertex of the inner subpath lies in the outer or on its edge, within the distance, and one lies inside;
    // when all lie on the edge, the middle of the inner subpath decides, inside unless it lies on the edge exactly, so
    // that copies of a contour too small to have a middle away from its edges still lie inside one another. The vertex
    // that last showed a subpath outside another is tried first, as it will often show it outside the next.
    bool lies_inside(size_t inner, size_t outer, int64_t distance = on_edge_distance) {
        const Outline& subpath = *ranked_[inner];
        const int count = subpath.count();
        if (!reaches_.may_hold(outer, subpath.points[first_vertex_[inner]]) ||
            !bounds_within(subpath.bounds, ranked_[outer]->bounds, distance))
            return false;
        const EdgeBands& edges = bands(outer);
        bool decided = false;
        for (int k = 0; k < count; ++k) {
            const int vertex = (first_vertex_[inner] + k) % count;
            const Place place = edges.place(subpath.points[vertex], distance);
            if (place == Place::outside) {
                first_vertex_[inner] = vertex;
                return false;
            }
            decided |= place == Place::inside;
        }
        return decided || edges.place(middle(inner), rounding_distance) == Place::inside;
    }

private:
    FixedPoint middle(size_t rank) {
        if (!middles_[rank]) middles_[rank] = point_inside(*ranked_[rank]);
        return *middles_[rank];
    }

    const EdgeBands& bands(size_t rank) {
        if (!bands_[rank]) bands_[rank] = std::make_unique<EdgeBands>(*ranked_[rank]);
        return *bands_[rank];
    }

    std::vector<const Outline*> ranked_;
    RowReaches reaches_;
    std::vector<std::unique_ptr<EdgeBands>> bands_;
    std::vector<int> first_vertex_;
    std::vector<std::optional<FixedPoint>> middles_;
};

// The subpaths already placed, by where they lie, so that the search for those around one meets only its neighbours.
// Each cell lists, in the order placed, those whose bounds reach into it; the few that reach across much of the fill
// are listed once, apart.
class PlacedSubpaths {
public:
    explicit PlacedSubpaths(const std::vector<Outline>& subpaths) {
        lrect_set_empty(area_);
        for (const Outline& subpath : subpaths) lrect_union(subpath.bounds, area_);
        side_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(subpaths.size()))), 1, 64);
        cells_.resize(side_ * side_);
    }

    // Under the bounds widened by the distance at which a point lies on an edge, so that the cell of a subpath that
    // reaches that far beyond them lists this one too.
    void add(size_t rank, const LongRect& bounds) {
        const int left = column(int64_t{bounds.left} - on_edge_distance);
        const int right = column(int64_t{bounds.right} + on_edge_distance);
        const int top = row(int64_t{bounds.top} - on_edge_distance);
        const int bottom = row(int64_t{bounds.bottom} + on_edge_distance);
        if ((right - left + 1) * (bottom - top + 1) * 4 > side_ * side_) return wide_.push_back(rank);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) cells_[y * side_ + x].push_back(rank);
        }
    }

    const LongRect& area() const { return area_; }

    // The last placed of those whose bounds may hold the point for which `holds` is true, or none.
    template <class Holds>
    size_t last_around(FixedPoint point, Holds holds) const {
        const size_t near = last_of(cells_[row(point.y) * side_ + column(point.x)], holds);
        const size_t far = last_of(wide_, holds);
        return near == none ? far : far == none ? near : std::max(near, far);
    }

private:
    template <class Holds>
    static size_t last_of(const std::vector<size_t>& ranks, Holds holds) {
        const auto found = std::find_if(ranks.rbegin(), ranks.rend(), holds);
        return found == ranks.rend() ? none : *found;
    }

    int column(int64_t x) const { return cell_of(x, area_.left, area_.right); }
    int row(int64_t y) const { return cell_of(y, area_.top, area_.bottom); }
    int cell_of(int64_t value, int32_t low, int32_t high) const {
        const int64_t offset = std::clamp<int64_t>(value - low, 0, int64_t{high} - low);
        return static_cast<int>(offset * side_ / (int64_t{high} - low + 1));
    }

    LongRect area_;
    int side_ = 1;
    std::vector<std::vector<size_t>> cells_;
    std::vector<size_t> wide_;
};

struct Nesting {
    std::vector<size_t> order;   // each subpath comes after all that lie around it
    std::vector<size_t> around;  // the index of the smallest subpath around each, or none
    std::vector<bool> boundary;  // the fill changes across it
    std::vector<bool> apart;     // no boundary, yet not wholly inside the subpath around it: a shape of its own
};

// Which subpaths bound the fill: all by the even-odd rule. By the nonzero rule, those where the sum of the directions
// of the subpaths around a point goes from zero to something else or back.
std::vector<bool> find_boundaries(const std::vector<Outline>& subpaths, const Nesting& nesting, FillRule rule) {
    std::vector<bool> boundary(subpaths.size(), true);
    if (rule == FillRule::even_odd) return boundary;
    std::vector<int> winding(subpaths.size(), 0);  // just inside each
    for (const size_t i : nesting.order) {
        const size_t around = nesting.around[i];
        const int outside = around == none ? 0 : winding[around];
        winding[i] = outside + (contour_signed_area(subpaths[i]) < 0 ? -1 : 1);
        boundary[i] = (outside == 0) != (winding[i] == 0);
    }
    return boundary;
}

// Only a larger subpath can hold a smaller one, so going from the largest down, each meets all that can lie around it,
// and meets the innermost of them last. A subpath that is no boundary is left out, and so loses what of it lies beyond
// the one around it: where that is more than the rounding of a point, as where shapes of one direction lie across each
// other at a slant, it stays a shape of its own.
Nesting find_nesting(const std::vector<Outline>& subpaths, FillRule rule) {
    Nesting nesting;
    std::vector<double> areas;
    for (const Outline& subpath : subpaths) areas.push_back(std::abs(contour_signed_area(subpath)));
    std::vector<size_t>& order = nesting.order;
    order.resize(subpaths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return areas[a] > areas[b]; });

    std::vector<size_t> rank_of(subpaths.size());
    nesting.around.assign(subpaths.size(), none);
    PlacedSubpaths placed(subpaths);
    std::vector<const Outline*> ranked;
    for (const size_t i : order) ranked.push_back(&subpaths[i]);
    RankedSubpaths tests(std::move(ranked), placed.area());
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const size_t i = order[rank];
        rank_of[i] = rank;
        const size_t outer = placed.last_around(subpaths[i].points.front(),
                                                [&](size_t other) { return tests.lies_inside(rank, other); });
        if (outer != none) nesting.around[i] = order[outer];
        placed.add(rank, subpaths[i].bounds);
    }

    nesting.boundary = find_boundaries(subpaths, nesting, rule);
    nesting.apart.assign(subpaths.size(), false);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (!nesting.boundary[i])
            nesting.apart[i] = !tests.lies_inside(rank_of[i], rank_of[nesting.around[i]], rounding_distance);
    }
    return nesting;
}

}  // namespace

OutlineList nest_subpaths(std::vector<Outline> subpaths, FillRule rule) {
    OutlineList outlines;
    // A subpath alone is a boundary by either rule, and an outline of its own.
    if (subpaths.size() <= 1) {
        for (Outline& subpath : subpaths) outlines.push_back(std::move(subpath));
        return outlines;
    }
    Nesting nesting = find_nesting(subpaths, rule);
    const std::vector<bool>& boundary = nesting.boundary;
    std::vector<size_t>& around = nesting.around;
    // Between boundaries the fill does not change, so each boundary is nested in the nearest boundary around it, and
    // is a hole when it lies inside an odd number of them.
    std::vector<bool> hole(subpaths.size(), false);
    for (const size_t i : nesting.order) {
        while (around[i] != none && !boundary[around[i]]) around[i] = around[around[i]];
        hole[i] = around[i] != none && !hole[around[i]];
    }

    std::vector<Outline*> trees(subpaths.size(), nullptr);
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (!nesting.apart[i] && (!boundary[i] || (!hole[i] && around[i] != none))) continue;
        Outline& outline = outlines.emplace_back(std::move(subpaths[i]));
        outline.polarity = boundary[i] && hole[i];
        trees[i] = &outline;
    }
    // An island goes into the tree of the hole around it.
    for (size_t i = 0; i < subpaths.size(); ++i) {
        if (boundary[i] && !hole[i] && around[i] != none) trees[around[i]]->children.push_back(std::move(subpaths[i]));
    }
    return outlines;
}

}  // namespace velloro

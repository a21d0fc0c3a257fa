#include "engine/outlines/subpath_inside.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "engine/outlines/crossings.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {
namespace {

enum class Place { outside, on_edge, inside };

// The two edges pass from one side of each other to the other, at a point that is no end of either.
bool cross_properly(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d) {
    const ExactVector ab = ExactVector::between(a, b), cd = ExactVector::between(c, d);
    const auto sign = [](__int128 v) { return (v > 0) - (v < 0); };
    const int c_side = sign(ab.cross(ExactVector::between(a, c))), d_side = sign(ab.cross(ExactVector::between(a, d)));
    const int a_side = sign(cd.cross(ExactVector::between(c, a))), b_side = sign(cd.cross(ExactVector::between(c, b)));
    return c_side * d_side < 0 && a_side * b_side < 0;
}

}  // namespace

__int128 twice_signed_area(const Outline& subpath) {
    __int128 sum = 0;
    for (int i = 0; i < subpath.count(); ++i) {
        const FixedPoint a = subpath.points[i], b = subpath.points[i + 1];
        sum += __int128{a.x} * b.y - __int128{a.y} * b.x;
    }
    return sum;
}

bool bounds_within(const LongRect& inner, const LongRect& outer, int64_t distance) {
    return int64_t{outer.top} - distance <= inner.top && int64_t{outer.left} - distance <= inner.left &&
           inner.bottom <= int64_t{outer.bottom} + distance && inner.right <= int64_t{outer.right} + distance;
}

bool edges_touch(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, int64_t distance) {
    return point_near_edge(a, c, d, distance) || point_near_edge(b, c, d, distance) ||
           point_near_edge(c, a, b, distance) || point_near_edge(d, a, b, distance);
}

// A subpath's edges by bands across it, so that a test meets only the edges that reach its band. The bands are few
// enough that each edge is listed in a few of them, on average.
class SubpathTests::EdgeBands {
public:
    explicit EdgeBands(const Outline& contour) : contour_(contour) {
        const int edges = contour.count();
        top_ = int64_t{contour.bounds.top} - on_edge_distance;
        height_ = int64_t{contour.bounds.bottom} + on_edge_distance - top_ + 1;
        double heights = 0;
        for (int i = 0; i < edges; ++i)
            heights +=
                std::abs(static_cast<double>(contour.points[i + 1].y) - contour.points[i].y) + 2 * on_edge_distance;
        const double fit = 2.0 * edges * static_cast<double>(height_) / std::max(heights, 1.0);
        bands_ = static_cast<int>(std::clamp<double>(fit, 1, std::clamp(edges / 4, 1, 256)));
        if (bands_ == 1) return;  // every edge, in order: nothing to list
        starts_.assign(bands_ + 1, 0);
        for (int i = 0; i < edges; ++i) {
            const auto [first, last] = reach(i);
            for (int k = first; k <= last; ++k) ++starts_[k + 1];
        }
        std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
        edges_.resize(starts_.back());
        std::vector<size_t> filled(starts_.begin(), starts_.end() - 1);
        for (int i = 0; i < edges; ++i) {
            const auto [first, last] = reach(i);
            for (int k = first; k <= last; ++k) edges_[filled[k]++] = i;
        }
    }

    // On an edge within the distance, which is at most the on-edge distance; else inside by the even-odd rule.
    Place place(FixedPoint p, int64_t distance) const {
        if (!covers(p)) return Place::outside;
        bool inside = false;
        const bool on_edge = any_in_band(band(p.y), [&](uint32_t i) {
            const FixedPoint a = contour_.points[i], b = contour_.points[i + 1];
            if (point_near_edge(p, a, b, distance)) return true;
            inside ^= edge_crosses_ray(p, a, b);
            return false;
        });
        return on_edge ? Place::on_edge : inside ? Place::inside : Place::outside;
    }

    bool contains(FixedPoint p) const {
        if (!covers(p)) return false;
        bool inside = false;
        any_in_band(band(p.y), [&](uint32_t i) {
            inside ^= edge_crosses_ray(p, contour_.points[i], contour_.points[i + 1]);
            return false;
        });
        return inside;
    }

    // Whether an edge of the contour crosses the edge from a to b where the two do not touch.
    bool crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const {
        for (int k = band(std::min(a.y, b.y)); k <= band(std::max(a.y, b.y)); ++k) {
            if (any_in_band(k, [&](uint32_t i) {
                    const FixedPoint c = contour_.points[i], d = contour_.points[i + 1];
                    return cross_properly(a, b, c, d) && !edges_touch(a, b, c, d, distance);
                }))
                return true;
        }
        return false;
    }

    // How many edges the tests have met so far.
    uint64_t met() const { return met_; }

    // At most how many edges the tests of a vertex at a, and of the edge from a to b, meet.
    size_t met_by(FixedPoint a, FixedPoint b) const {
        const int k = band(a.y);
        return (covers(a) ? listed_before(k + 1) - listed_before(k) : 0) + listed_before(band(std::max(a.y, b.y)) + 1) -
               listed_before(band(std::min(a.y, b.y)));
    }

private:
    std::pair<int, int> reach(int i) const {
        const FixedPoint a = contour_.points[i], b = contour_.points[i + 1];
        return {band(int64_t{std::min(a.y, b.y)} - on_edge_distance),
                band(int64_t{std::max(a.y, b.y)} + on_edge_distance)};
    }
    bool covers(FixedPoint p) const {
        const LongRect& r = contour_.bounds;
        return p.y >= top_ && p.y < top_ + height_ && p.x >= int64_t{r.left} - on_edge_distance &&
               p.x <= int64_t{r.right} + on_edge_distance;
    }
    int band(int64_t y) const {
        return static_cast<int>(std::clamp<int64_t>((y - top_) * bands_ / height_, 0, bands_ - 1));
    }
    // Whether the visit is true of an edge of the band, which it meets in order until one.
    template <class Visit>
    bool any_in_band(int k, Visit visit) const {
        if (bands_ == 1) {
            for (uint32_t i = 0; i < static_cast<uint32_t>(contour_.count()); ++i) {
                ++met_;
                if (visit(i)) return true;
            }
            return false;
        }
        return std::any_of(edges_.begin() + static_cast<std::ptrdiff_t>(starts_[k]),
                           edges_.begin() + static_cast<std::ptrdiff_t>(starts_[k + 1]), [&](uint32_t i) {
                               ++met_;
                               return visit(i);
                           });
    }
    // How many edges the bands before this one list.
    size_t listed_before(int k) const {
        return bands_ == 1 ? static_cast<size_t>(k) * static_cast<size_t>(contour_.count()) : starts_[k];
    }

    const Outline& contour_;
    int bands_ = 1;
    int64_t top_ = 0, height_ = 1;
    std::vector<size_t> starts_;  // where each band's edges begin in edges_, where there is more than one band
    std::vector<uint32_t> edges_;
    mutable uint64_t met_ = 0;
};

struct SubpathTests::Listed {
    static constexpr uint32_t none = UINT32_MAX;
    std::vector<uint32_t> where;  // of each subpath's bands in `bands`, or none
    std::deque<EdgeBands> bands;
};

SubpathTests::SubpathTests(const std::vector<Outline>& subpaths, NestingWork& work)
    : subpaths_(subpaths),
      meter_(work),
      listed_(std::make_unique<Listed>(Listed{std::vector<uint32_t>(subpaths.size(), Listed::none), {}})) {}

SubpathTests::~SubpathTests() = default;

const SubpathTests::EdgeBands& SubpathTests::bands(size_t subpath) {
    uint32_t& where = listed_->where[subpath];
    if (where == Listed::none) {
        where = static_cast<uint32_t>(listed_->bands.size());
        listed_->bands.emplace_back(subpaths_[subpath]);
    }
    return listed_->bands[where];
}

bool SubpathTests::lies_inside(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_within(subpath.bounds, subpaths_[outer].bounds, distance)) return false;
    const bool listing = listed_->where[outer] == Listed::none;
    const EdgeBands& edges = bands(outer);
    const uint64_t met_before = edges.met();
    const bool inside = test(subpath, edges, distance, meter_);
    // The edges that it met, each of its own and, the first time, listing the other's.
    meter_.add(edges.met() - met_before + static_cast<uint64_t>(subpath.count()) +
               (listing ? static_cast<uint64_t>(subpaths_[outer].count()) : 0));
    return inside;
}

bool SubpathTests::test(const Outline& subpath, const EdgeBands& edges, int64_t distance, NestingWork& work) {
    bool decided = false;
    for (int k = 0; k < subpath.count(); ++k) {
        const Place place = edges.place(subpath.points[k], distance);
        if (place == Place::outside) return false;
        decided |= place == Place::inside;
    }
    for (int k = 0; k < subpath.count(); ++k) {
        if (edges.crossed_by(subpath.points[k], subpath.points[k + 1], distance)) return false;
    }
    if (decided) return true;
    const std::optional<FixedPoint> middle = point_within(subpath, work);
    return middle && edges.contains(*middle);
}

size_t SubpathTests::work(size_t inner, size_t outer, int64_t distance) {
    const Outline& subpath = subpaths_[inner];
    if (!bounds_within(subpath.bounds, subpaths_[outer].bounds, distance)) return 0;
    auto work = static_cast<size_t>(subpath.count());
    meter_.add(work);
    if (listed_->where[outer] == Listed::none) work += static_cast<size_t>(subpaths_[outer].count());
    const EdgeBands& edges = bands(outer);
    for (int k = 0; k < subpath.count(); ++k) work += edges.met_by(subpath.points[k], subpath.points[k + 1]);
    return work;
}

}  // namespace velloro

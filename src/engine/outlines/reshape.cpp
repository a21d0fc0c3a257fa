#include "engine/outlines/reshape.h"

#include <bit>

#include "engine/outlines/measures.h"

namespace velloro {
namespace {

constexpr Fixed snap_radius = to_fixed(16);
constexpr int max_voters = 5;
constexpr int taper_points = 5;
constexpr Fixed sixteenth = fixed_one / 16;
constexpr Fixed resample_spacing = to_fixed(10);

// Falls from 1.0 to 0 along half a cosine as x goes from 0 to 1.0.
Fixed cosine_fall(Fixed x) { return static_cast<Fixed>((int64_t{fract_one} + FracCos(FixMul(fixed_pi, x))) >> 15); }

// Appends a point unless it is within `gap` of the last in both directions, and drops the last if it now lies on a
// line.
void path_emit_point(FixedPoint point, Fixed gap, std::vector<FixedPoint>& points) {
    const size_t count = points.size();
    if (count >= 1 && std::abs(int64_t{point.x} - points.back().x) < gap &&
        std::abs(int64_t{point.y} - points.back().y) < gap) {
        return;
    }
    if (count >= 2 && distance_from_chord(points.back(), points[count - 2], point) < sixteenth) points.pop_back();
    points.push_back(point);
}

bool replace_vertices(Outline& contour, std::vector<FixedPoint> vertices) {
    if (vertices.size() < 3) return false;
    contour.points = make_outline(std::move(vertices)).points;
    update_outline_bounds(contour);
    return true;
}

// A weighted mean of points.
class PointMean {
public:
    void add(FixedPoint point, int64_t weight = 1) {
        x_ += static_cast<double>(point.x * weight);
        y_ += static_cast<double>(point.y * weight);
        weight_ += static_cast<double>(weight);
    }
    FixedPoint mean() const { return {saturate_real(x_ / weight_), saturate_real(y_ / weight_)}; }

private:
    double x_ = 0, y_ = 0, weight_ = 0;
};

// The part of a contour that a stroke reshapes. It runs forward; the end's index may be count(), meaning edge 0 again.
struct Stretch {
    PathPosition start;
    PathPosition end;
};

// Whether the stroke means the stretch between the two positions, not the one past the contour's first point: the
// shorter, unless most of the stroke lies along the other.
bool means_inner_stretch(const Outline& contour, const WorkingOutline& stroke, PathPosition start, PathPosition end) {
    const auto [low, high] = std::minmax(start, end);
    const int64_t length = path_partial_length(contour, low, high), half = path_length(contour) / 2;
    const bool inner = start < end ? length < half : length <= half;

    const int voters = std::min(max_voters, stroke.count() - 2);
    int against = 0;
    for (int k = 0; k < voters; ++k) {
        const int index = ((stroke.count() - 1) * (k + 1) - (voters + 1) / 2) / (voters + 1);
        const PathPosition place = path_nearest_point_on(stroke.points[index], contour);
        if (inner ? place < low || place > high : place > low && place < high) ++against;
    }
    return inner != (against > voters / 2);
}

void path_rotate_points(Outline& contour, int first) {
    std::rotate(contour.points.begin(), contour.points.begin() + first, contour.points.end() - 1);
    contour.points.back() = contour.points.front();
}

// Turns the stroke round and renumbers the contour as needed, so that both run forward along the stretch.
Stretch choose_stretch(Outline& contour, WorkingOutline& stroke, PathPosition start, PathPosition end) {
    if (means_inner_stretch(contour, stroke, start, end) != (start < end)) {
        std::reverse(stroke.points.begin(), stroke.points.end());
        std::reverse(stroke.pressures.begin(), stroke.pressures.end());
        std::swap(start, end);
    }
    if (end < start) {
        path_rotate_points(contour, start.index);
        end.index += contour.count() - start.index;
        start.index = 0;
    }
    return {start, end};
}

std::vector<FixedPoint> smooth_stretch(const Outline& contour, const Stretch& stretch) {
    std::vector<FixedPoint> vertices(contour.points.begin(), contour.points.end() - 1);
    const int last = stretch.end.index;
    for (int i = std::max(stretch.start.index, 1); i < last; ++i) {
        PointMean mean;
        for (int k = i - 2; k <= i + 2; ++k) mean.add(path_vertex(contour, std::max(k, 0)));
        vertices[i] = mean.mean();
    }
    PointMean mean;
    for (const int k : {last - 2, last - 1, last, last + 1, last + 1}) mean.add(path_vertex(contour, k));
    vertices[last % contour.count()] = mean.mean();
    return vertices;
}

// An open line whose places are named by the share of its length that lies before them, 0 to 1.
class MeasuredLine {
public:
    explicit MeasuredLine(std::vector<FixedPoint> points) : points_(std::move(points)), shares_(points_.size()) {
        for (size_t i = 1; i < points_.size(); ++i) {
            shares_[i] = shares_[i - 1] + distance_between(points_[i - 1], points_[i]);
        }
        const double length = shares_.back();
        for (double& share : shares_) share = length > 0 ? share / length : 0;
        shares_.back() = 1;
    }

    const std::vector<double>& vertex_shares() const { return shares_; }

    // The share is less than 1.
    PathPosition position_at(double share) const {
        const auto after = std::upper_bound(shares_.begin(), shares_.end(), share), before = after - 1;
        return {static_cast<int>(before - shares_.begin()), real_to_fixed((share - *before) / (*after - *before))};
    }
    FixedPoint point_at(double share) const {
        const PathPosition place = position_at(share);
        return point_between(points_[place.index], points_[place.index + 1], place.fraction);
    }

private:
    std::vector<FixedPoint> points_;
    std::vector<double> shares_;
};

// Blends a stretch of a contour toward a stroke.
class Splice {
public:
    Splice(const Outline& contour, WorkingOutline stroke) : contour_(contour), stroke_(std::move(stroke)) {
        for (int k = 0; k < std::min(taper_points, stroke_.count()); ++k) {
            const Fixed weight = k == 0 ? 0 : fixed_one - cosine_fall(FixRatio(k, taper_points));
            for (const int i : {k, stroke_.count() - 1 - k})
                stroke_.pressures[i] = FixMul(stroke_.pressures[i], weight);
        }
    }

    std::vector<FixedPoint> run(const Stretch& stretch) {
        const int last = stroke_.count() - 1;
        const auto depth = std::bit_width(static_cast<unsigned>(last));
        path_match_subdivide({0, stretch.start}, {last, stretch.end}, static_cast<int>(depth));
        path_emit_point(path_point(contour_, stretch.end), sixteenth, emitted_);
        return std::move(emitted_);
    }

private:
    // A point of the stroke, and the place on the contour that moves toward it.
    struct Match {
        int index;
        PathPosition position;
    };

    void path_match_subdivide(const Match& left, const Match& right, int depth) {
        if (depth > 0 && right.index - left.index > 1 && right.position.index - left.position.index > 1) {
            const int index = (left.index + right.index) / 2;
            const Match middle{index, path_nearest_point_on(stroke_.points[index], contour_)};
            if (left.position <= middle.position && middle.position <= right.position) {
                path_match_subdivide(left, middle, depth - 1);
                path_match_subdivide(middle, right, depth - 1);
                return;
            }
        }
        lay_span(left, right);
    }

    MeasuredLine contour_between(PathPosition start, PathPosition end) const {
        std::vector<FixedPoint> points{path_point(contour_, start)};
        for (int i = start.index + 1; i <= end.index; ++i) points.push_back(path_vertex(contour_, i));
        points.push_back(path_point(contour_, end));
        return MeasuredLine(std::move(points));
    }

    // Pairs the places that are equally far along the two, at every vertex of either but the last.
    void lay_span(const Match& left, const Match& right) {
        const MeasuredLine drawn({stroke_.points.begin() + left.index, stroke_.points.begin() + right.index + 1});
        const MeasuredLine old = contour_between(left.position, right.position);
        std::vector<double> shares;
        std::merge(drawn.vertex_shares().begin(), drawn.vertex_shares().end(), old.vertex_shares().begin(),
                   old.vertex_shares().end(), std::back_inserter(shares));
        for (const double share : shares) {
            if (share >= 1) break;
            const PathPosition place = drawn.position_at(share);
            const Fixed* pressures = &stroke_.pressures[left.index + place.index];
            const Fixed pressure = pressures[0] + FixMul(place.fraction, pressures[1] - pressures[0]);
            path_emit_point(point_between(old.point_at(share), drawn.point_at(share), pressure), sixteenth, emitted_);
        }
    }

    const Outline& contour_;
    WorkingOutline stroke_;
    std::vector<FixedPoint> emitted_;
};

std::vector<FixedPoint> path_splice(const Outline& contour, WorkingOutline stroke, const Stretch& stretch) {
    std::vector<FixedPoint> vertices = Splice(contour, std::move(stroke)).run(stretch);
    if (stretch.end.index == contour.count()) return vertices;  // the stretch holds every old vertex
    const auto old = contour.points.begin();
    vertices.insert(vertices.begin(), old, old + stretch.start.index + 1);
    vertices.insert(vertices.end(), old + stretch.end.index + 1, contour.points.end() - 1);
    return vertices;
}

// Points a quarter of the spacing apart; on a long edge, only within one spacing of its ends.
void subdivide_edge(FixedPoint start, FixedPoint end, std::vector<FixedPoint>& points) {
    constexpr Fixed quarter = resample_spacing / 4;
    const Fixed length = distance_between(start, end);
    points.push_back(start);
    if (length > 2 * resample_spacing) {
        for (int k = 1; k <= 4; ++k) points.push_back(point_between(start, end, FixDiv(k * quarter, length)));
        for (int k = 4; k >= 1; --k) points.push_back(point_between(end, start, FixDiv(k * quarter, length)));
        return;
    }
    const int parts = (length + quarter - 1) / quarter;
    for (int k = 1; k < parts; ++k) points.push_back(point_between(start, end, FixRatio(k, parts)));
}

// The mean of the points within one spacing along the way, the nearer weighing more.
FixedPoint smooth_point(const Outline& contour, int index) {
    const FixedPoint centre = contour.points[index];
    PointMean mean;
    mean.add(centre, fixed_one);
    int unvisited = contour.count() - 1;
    for (const int direction : {-1, 1}) {
        for (int i = index + direction; unvisited > 0; i += direction, --unvisited) {
            const FixedPoint point = path_vertex(contour, i);
            const Fixed distance = distance_between(centre, point);
            if (distance > resample_spacing) break;
            mean.add(point, cosine_fall(FixDiv(distance, resample_spacing)));
        }
    }
    return mean.mean();
}

}  // namespace

bool reshape_outlines(OutlineList& list, WorkingOutline stroke, ReshapeMode mode) {
    if (stroke.count() < 3) return false;
    const auto hit = path_nearest_point(stroke.points.front(), snap_radius, list, Among::selected);
    if (!hit) return false;
    Outline& contour = *hit->contour;
    const PathPosition end = path_nearest_point_on(stroke.points.back(), contour);
    if (end == hit->position) return false;

    const Stretch stretch = choose_stretch(contour, stroke, hit->position, end);
    return replace_vertices(contour, mode == ReshapeMode::smooth ? smooth_stretch(contour, stretch)
                                                                 : path_splice(contour, std::move(stroke), stretch));
}

void path_resample(Outline& contour) {
    std::vector<FixedPoint> points;
    for (int i = 0; i < contour.count(); ++i) subdivide_edge(contour.points[i], contour.points[i + 1], points);
    const Outline dense = make_outline(std::move(points));

    std::vector<FixedPoint> kept;
    for (int i = 0; i < dense.count(); ++i) path_emit_point(smooth_point(dense, i), fixed_half, kept);
    replace_vertices(contour, std::move(kept));
}

}  // namespace velloro

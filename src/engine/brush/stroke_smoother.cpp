#include "engine/brush/stroke_smoother.h"

#include <utility>

namespace velloro {
namespace {

constexpr int capture_min_ticks = 3;
constexpr int capture_min_distance_sq = 10;
constexpr Fixed smoothing_max_offset = to_fixed(5);  // further from the line, a sample is a corner

// The distance is taken as the pen reports it: rounded to whole pixels, a steady pen's samples would be kept by turns
// two and three apart, and the speed between the smoothed points would swing with that.
bool is_worth_keeping(const StrokePoint& sample, const StrokePoint& last_kept) {
    const double dx = fixed_to_real(sample.x) - fixed_to_real(last_kept.x);
    const double dy = fixed_to_real(sample.y) - fixed_to_real(last_kept.y);
    return static_cast<int32_t>(sample.ticks - last_kept.ticks) >= capture_min_ticks ||
           dx * dx + dy * dy >= capture_min_distance_sq;
}

bool is_corner(FixedPoint p, FixedPoint before, FixedPoint after) {
    return before == after || distance_from_chord(p, before, after) >= smoothing_max_offset;
}

StrokePoint smoothed(const StrokePoint& before, StrokePoint point, const StrokePoint& after) {
    const auto mean = [](int64_t a, int64_t middle, int64_t b) { return static_cast<Fixed>((a + 2 * middle + b) / 4); };
    point.pressure = mean(before.pressure, point.pressure, after.pressure);
    if (is_corner(point.position(), before.position(), after.position())) return point;
    return point.moved_to({mean(before.x, point.x, after.x), mean(before.y, point.y, after.y)});
}

}  // namespace

std::optional<StrokePoint> StrokeSmoother::add(const StrokePoint& sample) {
    if (!is_worth_keeping(sample, newest_)) return std::nullopt;
    const StrokePoint next = before_newest_ ? smoothed(*before_newest_, newest_, sample) : newest_;
    before_newest_ = std::exchange(newest_, sample);
    return next;
}

Point constrain_line_45(Point anchor, Point end) {
    // Radians from the right at which each kind of line begins; the same above and below the anchor.
    constexpr Fixed first_diagonal = 25558, vertical = 77331, second_diagonal = 128450, horizontal_again = 180223;
    const Point d = end - anchor;
    const Fixed angle = std::abs(FixATan2(d.h, -d.v));
    if (angle < first_diagonal || angle >= horizontal_again) return {anchor.v, end.h};
    if (angle >= vertical && angle <= second_diagonal) return {end.v, anchor.h};
    const int side = (std::abs(d.h) + std::abs(d.v)) / 2;
    return anchor + Point{d.v < 0 ? -side : side, d.h < 0 ? -side : side};
}

}  // namespace velloro

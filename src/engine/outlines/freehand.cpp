#include "engine/outlines/freehand.h"

#include "engine/outlines/measures.h"

namespace velloro {
namespace {

// A sample is dropped when it is both soon and near, or when it has barely moved. Distances are squared pixels.
constexpr Tick soon = 3;
constexpr int64_t near = 10;
constexpr int64_t barely_moved = 2;

constexpr Fixed corner_distance = to_fixed(5);
constexpr int band_half_width = 8;  // pixels, at full pressure

bool is_too_close(const PathSample& last, const PathSample& sample) {
    const int64_t dh = fixed_round(sample.position.x) - fixed_round(last.position.x);
    const int64_t dv = fixed_round(sample.position.y) - fixed_round(last.position.y);
    const int64_t moved = dh * dh + dv * dv;
    return moved < barely_moved || (moved < near && sample.ticks - last.ticks < soon);
}

Fixed smooth(Fixed before, Fixed value, Fixed after) {
    return static_cast<Fixed>((2 * int64_t{value} + before + after) >> 2);
}

PathSample smoothed(const PathSample& before, PathSample sample, const PathSample& after) {
    const FixedPoint a = before.position, b = sample.position, c = after.position;
    if (distance_from_chord(b, a, c) < corner_distance)
        sample.position = {smooth(a.x, b.x, c.x), smooth(a.y, b.y, c.y)};
    sample.pressure = smooth(before.pressure, sample.pressure, after.pressure);
    return sample;
}

FixedPoint band_offset(FixedPoint point, FixedPoint next, Fixed pressure) {
    const Fixed length = distance_between(point, next);
    if (length == 0) return {};
    const Fixed factor = saturate32(int64_t{FixDiv(pressure, length)} * band_half_width);
    return {FixMul(subtract_saturated(next.y, point.y), factor), FixMul(subtract_saturated(point.x, next.x), factor)};
}

}  // namespace

std::optional<PathSample> SampleFilter::add(const PathSample& sample) {
    if (is_too_close(newest_, sample)) return {};
    const PathSample released = previous_ ? smoothed(*previous_, newest_, sample) : newest_;
    previous_ = newest_;
    newest_ = sample;
    return released;
}

bool WorkingOutline::append(FixedPoint point, Fixed pressure) {
    if (count() == max_points) return false;
    points.push_back(point);
    pressures.push_back(pressure);
    return true;
}

std::optional<Outline> close_working_outline(const WorkingOutline& working) {
    if (working.count() < 3) return {};
    return make_outline(working.points);
}

std::optional<Outline> make_pressure_band(const WorkingOutline& stroke) {
    const int count = stroke.count();
    if (count < 3 || count > WorkingOutline::max_points / 2) return {};
    std::vector<FixedPoint> vertices = stroke.points;
    vertices.resize(2 * count - 2);
    for (int i = 1; i < count - 1; ++i) {
        const FixedPoint point = stroke.points[i];
        const FixedPoint offset = band_offset(point, stroke.points[i + 1], stroke.pressures[i]);
        vertices[i] = {add_saturated(point.x, offset.x), add_saturated(point.y, offset.y)};
        vertices[2 * count - 2 - i] = {subtract_saturated(point.x, offset.x), subtract_saturated(point.y, offset.y)};
    }
    return make_outline(std::move(vertices));
}

}  // namespace velloro

/*
 * Turns the points collected for a stroke, with their pressures, into an outline, either by taking
 * them as its vertices or by going out along one side of the stroke and back along the other.
 */
#include "engine/outlines/freehand.h"

#include "engine/outlines/measures.h"

namespace velloro {
namespace {

constexpr int band_half_width = 8;  // pixels, at full pressure

// At right angles to the step to the next point, and 8 pixels long times the pressure: at full
// pressure a step of (4, 0) gives a factor of 2 and an offset of (0, -8). Points that coincide
// give no direction, and so no offset.
FixedPoint band_offset(FixedPoint point, FixedPoint next, Fixed pressure) {
    const Fixed length = distance_between(point, next);
    if (length == 0) return {};
    const Fixed factor = saturate32(int64_t{FixDiv(pressure, length)} * band_half_width);
    return {FixMul(subtract_saturated(next.y, point.y), factor), FixMul(subtract_saturated(point.x, next.x), factor)};
}

}  // namespace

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
    // Of 4 points come 6 vertices: 0 and 3 stay the stroke's ends, and points 1 and 2 give the
    // pairs 1 and 5, 2 and 4.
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

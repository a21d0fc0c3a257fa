/*
 * Builds closed outlines, tests points against them and moves them. make_outline repeats the first
 * point at the end, so that edge i runs from points[i] to points[i + 1] with no wrapping. Point
 * tests reject by the stored bounds before they count crossings, so code that changes points must
 * refresh the bounds, as for_each_outline_point does for each contour it maps.
 */
#include "engine/outlines/outline.h"

#include <utility>

namespace velloro {
namespace {

// FixMul of a difference, which may not fit 32 bits.
int64_t scale_offset(int64_t offset, Fixed factor) { return (offset * factor + fixed_half) >> 16; }

}  // namespace

bool edge_crosses_ray(FixedPoint point, FixedPoint upper, FixedPoint lower) {
    if (upper.y > lower.y) std::swap(upper, lower);
    // The upper end is left out and the lower one counted, so a ray through a vertex where the
    // contour goes on downwards crosses it once, and a level edge is not counted.
    if (point.y <= upper.y || point.y > lower.y) return false;
    // Differences of 32-bit coordinates can take 33 bits, and their products more than 64.
    const __int128 across = __int128{int64_t{point.x} - lower.x} * (int64_t{upper.y} - lower.y);
    const __int128 down = __int128{int64_t{point.y} - lower.y} * (int64_t{upper.x} - lower.x);
    // True where the point is strictly left of the edge, the height in across being negative: for
    // (1, 5) and an edge from (4, 0) to (4, 10), (1 - 4) * (0 - 10) = 30 exceeds 0.
    return across > down;
}

Outline make_outline(std::vector<FixedPoint> vertices) {
    Outline outline;
    outline.points = std::move(vertices);
    if (!outline.points.empty()) outline.points.push_back(outline.points.front());
    update_outline_bounds(outline);
    return outline;
}

Outline make_rect_outline(const Rect& rect) {
    const Fixed left = to_fixed(rect.left), top = to_fixed(rect.top);
    const Fixed right = to_fixed(rect.right), bottom = to_fixed(rect.bottom);
    return make_outline({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Reads the outline's own points and not its children's; with no points, the bounds stay as they
// were.
void update_outline_bounds(Outline& outline) {
    if (outline.points.empty()) return;
    const FixedPoint first = outline.points.front();
    outline.bounds = {first.y, first.x, first.y, first.x};
    for (const FixedPoint p : outline.points) lrect_union({p.y, p.x, p.y, p.x}, outline.bounds);
}

LongRect outline_tree_bounds(const Outline& outline) {
    LongRect bounds = outline.bounds;
    for_each_contour(outline, [&](const Outline& contour) { lrect_union(contour.bounds, bounds); });
    return bounds;
}

LongRect selected_outlines_bounds(const OutlineList& list) {
    LongRect bounds;
    lrect_set_empty(bounds);
    for (const Outline& outline : list) {
        if (outline.selected) lrect_union(outline.bounds, bounds);
    }
    return bounds;
}

bool has_selected_outline(const OutlineList& list) {
    return std::any_of(list.begin(), list.end(), [](const Outline& outline) { return outline.selected; });
}

OutlineList copy_selected_outlines(const OutlineList& source) {
    OutlineList copies;
    for (const Outline& outline : source) {
        if (outline.selected) copies.push_back(outline);
    }
    return copies;
}

void set_all_selected(OutlineList& list, bool selected) {
    for (Outline& outline : list) outline.selected = selected;
}

void free_selected_outlines(OutlineList& list) {
    list.remove_if([](const Outline& outline) { return outline.selected; });
}

// A child takes out what it contains, which leaves out its own children: of three nested contours,
// a point in the innermost is outside the middle one, and so inside the outermost.
bool outline_contains_point(FixedPoint point, const Outline& outline) {
    if (!lrect_contains_point({point.y, point.x}, outline.bounds)) return false;
    bool inside = false;
    for (int i = 0; i < outline.count(); ++i) {
        if (edge_crosses_ray(point, outline.points[i], outline.points[i + 1])) inside = !inside;
    }
    return inside && std::none_of(outline.children.begin(), outline.children.end(),
                                  [&](const Outline& child) { return outline_contains_point(point, child); });
}

bool first_point_inside(const Outline& a, const Outline& b) {
    return !a.points.empty() && outline_contains_point(a.points.front(), b);
}

Outline* find_outline_at(FixedPoint point, OutlineList& list) {
    for (Outline& outline : list) {
        if (outline_contains_point(point, outline)) return &outline;
    }
    return nullptr;
}

const Outline* find_selected_outline_at(FixedPoint point, const OutlineList& list) {
    for (const Outline& outline : list) {
        if (outline.selected && outline_contains_point(point, outline)) return &outline;
    }
    return nullptr;
}

void for_each_outline_point(Outline& outline, const PointFunction& function) {
    for_each_contour(outline, [&](Outline& contour) {
        // The closing point goes through the function too, so the contour stays closed only if
        // equal points give equal results.
        for (FixedPoint& point : contour.points) point = function(point);
        update_outline_bounds(contour);
    });
}

// Takes source to destination and scales offsets about it: with m00 one half, m01 zero and both of
// their x at 10, an x of 30 becomes 20. Results beyond 32 bits are saturated.
FixedPoint OutlineTransform::operator()(FixedPoint point) const {
    const int64_t dx = int64_t{point.x} - source.x, dy = int64_t{point.y} - source.y;
    return {saturate32(scale_offset(dx, m00) + scale_offset(dy, m01) + destination.x),
            saturate32(scale_offset(dx, m10) + scale_offset(dy, m11) + destination.y)};
}

void translate_outline(Outline& outline, FixedPoint offset) {
    for_each_outline_point(outline, OutlineTransform{.destination = offset});
}

void offset_selected_outlines(OutlineList& list, FixedPoint offset) {
    for (Outline& outline : list) {
        if (outline.selected) translate_outline(outline, offset);
    }
}

}  // namespace velloro

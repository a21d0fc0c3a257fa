/*
 * Finds the handle under a point, and turns the drag of a handle into a transform of the selected
 * outlines. A drag fixes its anchor when it is made: the centre for a rotation, the opposite
 * handle otherwise. Tracking then works from the press and the present pointer, not from the
 * pointer before, so that rounding does not add up along the way. The outlines themselves change
 * only when the last transform accepted is applied to them.
 */
#include "engine/outlines/handles.h"

#include <array>

#include "engine/outlines/measures.h"
#include "engine/outlines/orientation.h"

namespace velloro {
namespace {

FixedPoint centre_of(const LongRect& r) { return midpoint({r.left, r.top}, {r.right, r.bottom}); }

bool is_end_handle(int handle) { return handle % 4 == 3; }  // on the top or the bottom edge

// A handle is 5 window pixels across: 2 before its position, and 3 from it on.
bool within_handle(Fixed value, Fixed position, Fixed view_scale) {
    // In 64 bits, since the difference of two coordinates far apart does not fit in 32.
    const int64_t offset = int64_t{value} - position;
    return offset > -2 * int64_t{view_scale} && offset < 3 * int64_t{view_scale};
}

// The size of one scale with the sign of the other, where zero counts as positive. The lowest
// 32-bit number has a magnitude only in the wider type.
Fixed with_magnitude_of(Fixed other, Fixed value) {
    const int64_t magnitude = std::abs(int64_t{other});
    return saturate32(value < 0 ? -magnitude : magnitude);
}

}  // namespace

// The handle must be from 0 to 7, as it indexes the table directly.
FixedPoint handle_position(const LongRect& bounds, int handle) {
    const FixedPoint centre = centre_of(bounds);
    const std::array<FixedPoint, handle_count> positions{{{bounds.left, bounds.top},
                                                          {bounds.left, centre.y},
                                                          {bounds.left, bounds.bottom},
                                                          {centre.x, bounds.bottom},
                                                          {bounds.right, bounds.bottom},
                                                          {bounds.right, centre.y},
                                                          {bounds.right, bounds.top},
                                                          {centre.x, bounds.top}}};
    return positions[handle];
}

// Goes from the end of the list, so that where handles overlap the later outline wins, and within
// one outline the lower number.
std::optional<int> find_selection_handle(const OutlineList& list, FixedPoint point, Fixed view_scale) {
    for (auto outline = list.rbegin(); outline != list.rend(); ++outline) {
        if (!outline->selected) continue;
        for (int handle = 0; handle < handle_count; ++handle) {
            const FixedPoint at = handle_position(outline->bounds, handle);
            if (within_handle(point.x, at.x, view_scale) && within_handle(point.y, at.y, view_scale)) return handle;
        }
    }
    return {};
}

HandleDrag::HandleDrag(DragKind kind, int handle, const LongRect& bounds, FixedPoint press)
    : kind_(kind), handle_(handle), bounds_(bounds), press_(press) {
    // Half way round the numbering: 0, the top left, gives 4, the bottom right.
    const int opposite = (handle + handle_count / 2) % handle_count;
    transform_.source = kind == DragKind::rotate ? centre_of(bounds) : handle_position(bounds, opposite);
    transform_.destination = transform_.source;
}

// A drag keeps its kind and handle, so each call that succeeds writes the same entries of the
// matrix, and none is left over from an earlier pointer.
bool HandleDrag::track(FixedPoint pointer, bool keep_proportions) {
    switch (kind_) {
    case DragKind::scale: return track_scale(pointer, keep_proportions);
    case DragKind::skew: return track_skew(pointer);
    case DragKind::rotate: break;
    }
    return track_rotate(pointer);
}

void HandleDrag::apply_to_selected(OutlineList& list) const {
    for (Outline& outline : list) {
        if (!outline.selected) continue;
        for_each_outline_point(outline, transform_);
        if (kind_ == DragKind::skew) contour_normalise_orientation(outline);
    }
}

FixedPoint HandleDrag::from_anchor(FixedPoint point) const {
    return {subtract_saturated(point.x, transform_.source.x), subtract_saturated(point.y, transform_.source.y)};
}

bool HandleDrag::track_scale(FixedPoint pointer, bool keep_proportions) {
    const FixedPoint was = from_anchor(press_), now = from_anchor(pointer);
    if (now == FixedPoint{} || was == FixedPoint{}) return false;
    // An axis on which the press is level with the anchor keeps a scale of 1, as there is no
    // distance to divide by.
    const bool scales_x = !is_end_handle(handle_) && was.x != 0, scales_y = !is_side_handle(handle_) && was.y != 0;
    // Pressed 100 right of the anchor, a pointer 150 right of it gives 1.5, and one 50 left of it
    // -0.5, which mirrors.
    Fixed& sx = transform_.m00 = scales_x ? FixDiv(now.x, was.x) : fixed_one;
    Fixed& sy = transform_.m11 = scales_y ? FixDiv(now.y, was.y) : fixed_one;
    if (keep_proportions && scales_x && scales_y) {
        // The longer side leads, or the height where both are equal, and the other scale keeps its
        // own sign: in wide bounds 2 and -1.5 become 2 and -2.
        if (int64_t{bounds_.right} - bounds_.left > int64_t{bounds_.bottom} - bounds_.top) {
            sy = with_magnitude_of(sx, sy);
        } else {
            sx = with_magnitude_of(sy, sx);
        }
    }
    return true;
}

// The edge under the handle follows the pointer, and the opposite one stays.
bool HandleDrag::track_skew(FixedPoint pointer) {
    const bool sideways = is_side_handle(handle_);
    const FixedPoint was = from_anchor(press_), now = from_anchor(pointer);
    const Fixed reach = sideways ? was.x : was.y;
    // The reach is divided by below, and a pointer level with the anchor would squeeze the outline
    // to no width or height.
    if (pointer == press_ || reach == 0 || (sideways ? now.x : now.y) == 0) return false;
    const Fixed a = FixDiv(subtract_saturated(pointer.x, press_.x), reach);
    const Fixed b = FixDiv(subtract_saturated(pointer.y, press_.y), reach);
    if (sideways) {
        transform_.m00 = add_saturated(fixed_one, a);
        // Pressed 100 left of the anchor and moved 20 down, this is -0.2, which takes the left
        // edge, at -100, down by 20.
        transform_.m10 = b;
    } else {
        transform_.m01 = a;
        transform_.m11 = add_saturated(fixed_one, b);
    }
    return true;
}

bool HandleDrag::track_rotate(FixedPoint pointer) {
    const FixedPoint was = from_anchor(press_), now = from_anchor(pointer);
    if (now == FixedPoint{}) return false;
    // Measured from the y axis, and so against the pointer's turn; the matrix turns back by it.
    const Fixed angle = FixATan2(now.y, now.x) - FixATan2(was.y, was.x);
    // The shift takes fractions of 30 bits to the 16 of a Fixed. From (10, 0) to (0, 10) about the
    // centre the angle is minus a quarter turn, so m01 is -1 and m10 is 1, which takes the one
    // point to the other.
    transform_.m00 = transform_.m11 = FracCos(angle) >> 14;
    transform_.m01 = FracSin(angle) >> 14;
    transform_.m10 = -transform_.m01;
    return true;
}

}  // namespace velloro

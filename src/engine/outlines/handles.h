// The handles of the selected outlines, and what dragging one does to them.
#pragma once

#include <optional>

#include "engine/outlines/outline.h"

namespace velloro {

// Handles are numbered counter-clockwise from the top left: corners are even, the middles of the edges odd.
inline constexpr int handle_count = 8;

constexpr bool is_corner_handle(int handle) { return handle % 2 == 0; }
constexpr bool is_side_handle(int handle) { return handle % 4 == 1; }  // on the left or the right edge
FixedPoint handle_position(const LongRect& bounds, int handle);

// The handle of a selected outline under the point, in a view of `view_scale` document pixels to a window pixel.
std::optional<int> find_selection_handle(const OutlineList& list, FixedPoint point, Fixed view_scale);

enum class DragKind { scale, skew, rotate };

class HandleDrag {
public:
    // The bounds are those of all selected outlines. Skewing takes the middle of an edge.
    HandleDrag(DragKind kind, int handle, const LongRect& bounds, FixedPoint press);

    // False when the pointer is where it gives no transform; the last one then stays.
    bool track(FixedPoint pointer, bool keep_proportions);

    const LongRect& bounds() const { return bounds_; }
    const OutlineTransform& transform() const { return transform_; }
    void apply_to_selected(OutlineList& list) const;

private:
    bool track_scale(FixedPoint pointer, bool keep_proportions);
    bool track_skew(FixedPoint pointer);
    bool track_rotate(FixedPoint pointer);
    FixedPoint from_anchor(FixedPoint point) const;

    DragKind kind_;
    int handle_;
    LongRect bounds_;
    FixedPoint press_;
    OutlineTransform transform_;  // about the anchor, which stays where it is
};

}  // namespace velloro

// What a stroke carries from one dab and one point to the next.
#pragma once

#include <optional>

#include "base/clock.h"
#include "engine/brush/stroke_target.h"
#include "engine/brush/variant.h"

namespace velloro {

// A place on a stroke, with all that changes evenly from one point to the next.
struct DabSample {
    StrokePoint point;
    Fixed speed = 0;  // pixels a tick
    Fixed strength_a = 0;
    Fixed strength_b = 0;
};

// A line of dabs. A plain stroke is one; a bristle brush has one for each bristle.
struct DabChain {
    DabSample previous;              // how far dabs have been laid
    std::optional<Fixed> remainder;  // from there to the next dab
    Fixed dab_size = 0;              // of its last dab
    Pixel previous_dab_colour = 0;
    std::optional<Pixel> bristle_colour;
};

// One of the copies of a stroke that is recorded and then scattered.
struct ScatteredCopy {
    FixedPoint offset;  // in dab sizes
    Pixel colour = 0;
};

struct StrokeState {
    DabChain chain;
    Fixed dab_size = to_fixed(20);  // of the last dab of any chain
    DabMatrix current_matrix;       // likewise
    Fixed speed_slew = 0;
    Fixed stroke_angle = 0;  // of the last segment of a brush that needs one
    bool has_direction = false;

    bool replay = false;
    std::optional<ScatteredCopy> scattered;

    bool live_redraw = false;
    Rect pending_rect;   // painted, and not yet shown
    Rect stroke_bounds;  // all that was painted
    int dabs_since_redraw = 0;
    Tick last_redraw_tick = 0;
};

inline StrokeState& stroke_state() {
    static constinit StrokeState state;
    return state;
}

// The direction in which a pushing or bristle brush last moved, in radians; 0 at first.
inline Fixed stroke_direction_angle() { return stroke_state().stroke_angle; }

}  // namespace velloro

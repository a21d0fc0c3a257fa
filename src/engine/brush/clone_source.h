// The picture that cloning paints from, and where in it.
#pragma once

#include "base/clock.h"
#include "base/geometry.h"

namespace velloro {

struct ImageDoc;

struct CloneState {
    ImageDoc* clone_source_doc = nullptr;
    Point clone_point;                // the chosen place in the source
    Point clone_base_offset;          // from a dab to its place in the source
    Point clone_offset;               // the same with the current jitter
    bool clone_offset_armed = false;  // the next dab fixes the offset
    bool clone_aligned = false;       // the source lies exactly under the painted picture
    bool tracing_paper_shown = false;
    Tick clone_jitter_tick = 0;  // when the jitter last changed
};

inline CloneState& clone_state() {
    static constinit CloneState state;
    return state;
}

// The next dab takes its paint from this point, and later ones keep the distance.
void set_clone_point(ImageDoc& source, Point point);

// Every dab takes its paint from its own place in the source.
void set_aligned_clone_source(ImageDoc& source);

// To be called before a document goes away.
void forget_clone_source(const ImageDoc& closing);

// Fixes the offset if this is the first dab since the source was chosen.
void fix_clone_offset(Point dab_centre);

}  // namespace velloro

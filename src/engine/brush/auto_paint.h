// Painting without a hand on the pen: dabs, or stamps of the recorded stroke, at random places in a rectangle.
#pragma once

#include <functional>

#include "engine/brush/stroke_target.h"

namespace velloro {

// Asked between two marks, with the number made so far.
using StopTest = std::function<bool(int32_t marks)>;

struct AutoPainted {
    int32_t marks = 0;
    Rect changed;  // for the caller to redraw
};

// Settles the clone offset for a run. False when the brush needs one that only a stroke by hand can fix.
bool prepare_auto_clone_source();

// The rest needs a brush without obstacles.

// The rectangle itself if the tiles that painting it touches fit into the pool together; else equal cells, row by row,
// of which each does.
std::vector<Rect> cut_into_cached_cells(const ImageDoc& doc, const Rect& rect);

enum class DabsShown { at_once, now_and_then };

// One Undo takes back a whole run. The first dab is placed unasked; the first stamp is not.
AutoPainted run_auto_painting(const StrokeTarget& target, const Rect& rect, DabsShown shown, const StopTest& stop);
AutoPainted scatter_recorded_stroke(const StrokeTarget& target, const Rect& rect, const StopTest& stop);

}  // namespace velloro

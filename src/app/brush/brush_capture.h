// From a press of the brush to strokes: freehand, as straight lines from click to click, or as stamps.
#pragma once

#include "app/document/tools.h"
#include "engine/brush/stroke_target.h"

namespace velloro {

// Whether the current brush can paint on the picture; if not, the user has been told why.
bool check_brush(const ImageDoc& doc);

// The current port shows the target's picture, here and in the tracking, and `where` is local. Nothing when the press
// is done with. The picture and the view must last until the release.
std::optional<Tracking> begin_brush_stroke(const StrokeTarget& target, const EventRecord& event);

// The same whatever the stroke mode.
Tracking begin_freehand_stroke(const StrokeTarget& target, const EventRecord& event);

// Ends a stroke, and warns if the selection kept all of it from the picture.
void finish_brush_stroke(const StrokeTarget& target);

// The commands of the Strokes menu.
bool straight_line_mode();
void set_straight_line_mode(bool on);
void record_next_stroke();
void set_stamp_mode(bool on);

}  // namespace velloro

// Strokes of the current brush: painting them point by point, recording them, and painting them again.
#pragma once

#include <span>
#include <vector>

#include "engine/brush/stroke_target.h"

namespace velloro {

// Why the current brush cannot paint on a picture. The routines below then paint nothing.
enum class BrushObstacle { none, stale_dabs, no_clone_source, no_wet_layer };
BrushObstacle find_brush_obstacle(const ImageDoc& doc);
// The same for the next point: a stroke that has begun goes on with the dabs that it began with, though they are stale.
BrushObstacle find_stroke_obstacle(const ImageDoc& doc);

// Arms undo for the layer that the current method paints on.
bool begin_brush_undo(ImageDoc& doc);

// One stroke, which one Undo takes back. Positions are in the picture's pixels.
void begin_stroke(const StrokeTarget& target, const StrokePoint& point);
void add_stroke_point(const StrokeTarget& target, const StrokePoint& point);
void end_stroke(const StrokeTarget& target);
// Whether the stroke that has begun is a record-then-scatter one, which paints nothing until its end.
bool stroke_paints_at_its_end();

// Whether the stroke just ended was limited to a selection that it came nowhere near.
bool stroke_missed_selection(const ImageDoc& doc);

// Paints a whole stroke at once, scattered if the variant says so, and lets wet paint spread. The caller arms undo.
void play_stroke(const StrokeTarget& target, std::span<const StrokePoint> points);

struct RecordedStroke {
    static constexpr size_t most_points = 400;

    std::vector<StrokePoint> points;  // around the centre of their bounds
    bool record_next_stroke = false;
    bool stamp_mode = false;  // a click stamps the recorded stroke
};

RecordedStroke& recorded_stroke();

// Around its centre, with a pixel to spare.
Rect get_recorded_stroke_bounds();

// Paints the recorded stroke with its centre, or else its first point, at the position. add_stamp leaves undo as it
// is, so that one Undo can take back many stamps.
void stamp_recorded_stroke(const StrokeTarget& target, FixedPoint position, bool centred);
void add_stamp(const StrokeTarget& target, FixedPoint position, bool centred);

}  // namespace velloro

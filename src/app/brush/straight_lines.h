// Strokes as a chain of straight lines. The first click places its start; each further one draws a line on.
#pragma once

#include "app/document/tools.h"
#include "engine/brush/stroke_target.h"

namespace velloro {

std::optional<Tracking> press_for_straight_line(const StrokeTarget& target, const EventRecord& event);

// Draws the last line back to where the chain began, and ends it. False when there is no chain.
bool close_straight_lines(const StrokeTarget& target);

// The marker shows the start until the first line is drawn. Erasing it ends the chain.
void draw_line_start_marker(const ImageDoc& doc);
void erase_line_start_marker(const ImageDoc& doc);

}  // namespace velloro

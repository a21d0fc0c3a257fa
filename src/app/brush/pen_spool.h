// Collects every sample of the pen, or of the mouse, during a drag, however long the tool takes to get round to them.
//
// A tool starts the spool at the press and pops while the button is down. At the release it disables the spool, pops
// what is left, and stops it.
#pragma once

#include <optional>

#include "app/brush/pen_tables.h"
#include "engine/brush/stroke_target.h"
#include "kit/events.h"

namespace velloro {

// Takes effect when the spool is next started.
PressureResponse& pressure_response();

void start_pen_spool();
void disable_pen_spool();
void stop_pen_spool();

// Returns as soon as there is a sample, or after a third of a second.
void wait_pen_sample();
bool is_pen_spool_empty();

// The oldest sample, in the coordinates of the current port. The mouse always presses fully.
std::optional<StrokePoint> pop_pen_sample();
std::optional<StrokePoint> pump_and_pop_pen_sample();

// Starts the spool and gives its first sample or, if none comes, the press itself, whose `where` is local.
StrokePoint start_pen_spool_at(const EventRecord& press);

}  // namespace velloro

// Picking a colour out of a picture.
#pragma once

#include <functional>

#include "app/document/tools.h"

namespace velloro {

// What becomes of the colour. As it starts out it sets the primary colour; the colour palette puts in its own.
struct ColourPickTarget {
    std::function<void()> begin;
    std::function<void(Pixel colour)> pick;
    std::function<void()> end;
};
ColourPickTarget& colour_pick_target();

// Whether a press with these keys picks a colour with the current tool, in any document's window.
bool press_picks_colour(Modifiers modifiers);

// The tool that does it. Unlike others it is also given documents that are not the current one.
Tool& dropper_tool();

}  // namespace velloro

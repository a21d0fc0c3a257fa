// The magnifier and the grabber. With the space bar held, every tool works as one of them.
#pragma once

#include "app/document/tools.h"

namespace velloro {

std::unique_ptr<Tool> make_magnifier_tool();
std::unique_ptr<Tool> make_grabber_tool();

// The grabber, or with Command the magnifier, which Option turns round.
Tool& space_bar_tool();

}  // namespace velloro

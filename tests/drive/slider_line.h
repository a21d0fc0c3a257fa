/*
 * Drags the slider of a dialog item to the value a line gives.
 */
#pragma once

#include "drive/script.h"

namespace velloro::drive {

void slide_line(const Line& line);

}  // namespace velloro::drive

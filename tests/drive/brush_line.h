/*
 * Declares the script command that picks a brush and its variant.
 */
#pragma once

#include "drive/script.h"

namespace velloro::drive {

void brush_line(const Line& line);

}  // namespace velloro::drive

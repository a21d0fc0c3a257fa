/*
 * Starts a random user from a line's seed and count of actions.
 */
#pragma once

#include "drive/script.h"

namespace velloro::drive {

void random_line(const Line& line);

}  // namespace velloro::drive

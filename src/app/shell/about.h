// The program's name plate.
#pragma once

#include "kit/dialogs.h"

namespace velloro {

// On the screen for as long as it is held.
OwnedWindow show_splash();

void about_dialog();

}  // namespace velloro

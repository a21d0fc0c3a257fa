#pragma once

#include "support/folders.h"

namespace velloro::drive {

// Sets the environment so that a session gets a screen of 1280 x 800 that nobody sees, and touches nothing of the
// user's. The program's folder is a fresh one, unless $VELLORO_HOME names another.
class OffscreenDesktop {
public:
    OffscreenDesktop();

private:
    ScratchFolder folder_;
};

}  // namespace velloro::drive

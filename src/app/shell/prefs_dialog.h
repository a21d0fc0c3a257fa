#pragma once

namespace velloro {

// Flags and options take effect at OK; the libraries at the next start.
void prefs_dialog();

}  // namespace velloro

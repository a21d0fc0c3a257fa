// The dialog that fits the brushes' answer to speed and pressure to the user's hand, for the rest of the run.
#pragma once

namespace velloro {

void run_tracking_dialog();

}  // namespace velloro

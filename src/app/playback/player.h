// Playing a recorded session or a brush look: each record does what the user's own command would.
#pragma once

#include "engine/libraries/script_chain.h"

namespace velloro {

// From the open file of that kind. True when it ran to its end; false when it is missing, was stopped by
// Command-period, or met a record that could not be carried out.
bool play_script(int head_id, const ChainTypes& chain);

}  // namespace velloro

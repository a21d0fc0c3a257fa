// Choosing a recorded session and playing it.
#pragma once

#include "base/files.h"

namespace velloro {

// The Strokes menu's command.
void choose_and_play_session();

// Makes it the sessions file and plays its only session, or the one that the user chooses.
void play_session_file(const Path& file);

}  // namespace velloro

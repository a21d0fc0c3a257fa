// Building the application, and taking it down again.
#pragma once

#include <optional>

#include "base/files.h"

namespace velloro {

// Leaves through ExitToShell, after an alert, when something that the program cannot do without is missing. Opens the
// file named on the command line, if any.
void init_application(const std::optional<Path>& launch_file);

// A file named on the command line or dropped on the frame: a picture opens, a file of sessions plays.
void open_document_at_launch(const Path& file);

// Closes the documents without asking, saves what outlasts the run, and leaves.
[[noreturn]] void quit_application();

// Lets go of every window, however the run ended.
void dispose_application();

}  // namespace velloro

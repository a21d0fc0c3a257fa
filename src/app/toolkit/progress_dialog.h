// What the user sees of a long operation, and how they stop it.
#pragma once

#include "base/progress.h"

namespace velloro {

// Appears only when an operation has run for two seconds and is not half done. Displays do not nest: one begun inside
// another is not shown. Its stop_requested is check_user_abort.
Progress& progress_dialog();

// The same, but it appears at once.
Progress& immediate_progress_dialog();

// Gives a display that has begun, and does not show yet, a title that is no resource.
void rename_progress(std::string_view title);

// Whether Command-period has been typed. It stays true until it is cleared, which the main loop does before each event.
bool check_user_abort();
void clear_user_abort();

// As if Command-period had been typed: a script that cannot go on sets it, so that the one that played it stops too.
void set_user_abort();

// The watch, until the main loop next sets the cursor.
void show_wait_cursor();

}  // namespace velloro

// The paint bucket.
#pragma once

namespace velloro {

void install_bucket_tool();

// Fills at a point of the current document, as the fill palette says. A point outside the picture does nothing. False,
// after an alert, when it cannot be done.
bool bucket_click(int x, int y);

}  // namespace velloro

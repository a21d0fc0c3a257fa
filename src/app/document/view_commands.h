// Zooming and scrolling a document's window, and what it shows over the picture.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// Of the current document. The point, in its window, comes to the middle; without one a level that has been used
// before comes back as it was left.
void set_zoom(int level, std::optional<Point> centre = std::nullopt);

// By document pixels, as far as the picture goes. The scroll bars follow.
void view_scroll_by(ImageDoc& doc, int dh, int dv);

// Lays the window out anew and invalidates it, after the picture has changed its size. With `shrink` a window that is
// now larger than the picture closes in on it.
void fit_window_to_document(ImageDoc& doc, bool shrink);

// Each turns the other off.
void toggle_tracing_paper();
void toggle_grid();

// The current document's window fills the frame.
bool full_window_mode();
void fullscreen_enter();
void fullscreen_leave();

// The menu's commands. Without a picture they say what they need.
void zoom_command(int level);
void toggle_full_window();

}  // namespace velloro

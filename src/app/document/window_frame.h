// The two bands of a document window: its scroll bars, three icons at the lower left and two boxes at the upper right.
#pragma once

#include "engine/image/image_doc.h"
#include "kit/dialogs.h"

namespace velloro {

Rect vertical_bar_rect(const Rect& port);
Rect horizontal_bar_rect(const Rect& port);

// Not in a window that is dim, or that fills the frame.
bool frame_shows_controls(const ImageDoc& doc);

void draw_doc_window_frame(const ImageDoc& doc);
void set_frame_tooltips(const ImageDoc& doc);

// A press in the bands of the current window that missed the scroll bars.
void docwin_frame_click(ImageDoc& doc, Point where);

// Shows a plain box of that size over the lower left corner of the current document's window, wholly on the desk.
OwnedWindow new_corner_window(int width, int height);

}  // namespace velloro

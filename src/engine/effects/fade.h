// Takes back a part of the last change, by blending what it changed toward the copy that was saved for Undo.
#pragma once

#include "base/pixel_image.h"
#include "base/progress.h"

namespace velloro {

struct ImageDoc;

// The part of the undo's document that the saved tiles cover.
Rect fade_changed_rect();

// The fraction is 0 to 1. Gives the document that changed, or null: with no undo, or after the floater changed its
// size.
ImageDoc* fade_toward_undo(double fraction, Progress& progress = no_progress());

// How a part of the document would then look, in the top left of the pane, and white in the rest of it.
void fade_preview_rows(const Rect& shown, double fraction, PixelImage& pane);

}  // namespace velloro

// The document's mask: the top byte of every canvas pixel, 255 outside the selected outlines and 0 inside them.
// Nothing here changes a colour, and nothing draws: the rectangles returned are what the caller has to redraw.
#pragma once

#include "base/progress.h"
#include "engine/outlines/outline.h"

namespace velloro {

struct ImageDoc;

// Sets the mask to 255 in the part of the rectangle that lies in the image.
void clear_mask_rect(ImageDoc& doc, const Rect& rect, Progress& progress = no_progress());

// Renders one outline over the mask as it is, with 4 x 4 samples a pixel. Returns the bounds of what it wrote.
Rect rasterize_outline(ImageDoc& doc, const Outline& outline);

// Renders the selected outlines of a list over the mask as it is, those with polarity last, and feathers the result
// when the document asks for that. Returns the bounds of what it wrote, for the document's mask_rect. Outlines with
// polarity alone render nothing.
Rect render_selected_outlines(ImageDoc& doc, const OutlineList& list, Progress& progress = no_progress());

// Blurs the mask around the rectangle, and returns the area that may have changed. A stop request leaves it half done.
Rect feather_mask(ImageDoc& doc, const Rect& rect, Fixed radius, Progress& progress = no_progress());

// Clears what the document's mask flags say may hold data, and the flags. Returns the area cleared.
Rect clear_rendered_mask(ImageDoc& doc, Progress& progress = no_progress());

// Makes the mask show exactly the selected outlines again. Returns the bounds of the old and the new area.
Rect refresh_mask_from_outlines(ImageDoc& doc, Progress& progress = no_progress());

// Gives the document's floater, unless it has outlines, a selected one around its whole image.
void add_floater_frame_outline(ImageDoc& doc);

}  // namespace velloro

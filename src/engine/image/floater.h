// The floating selection: pixels lifted off the canvas, which hover at selection_rect until they are dropped.
#pragma once

#include "engine/image/selection.h"

namespace velloro {

// Whether a mask comes between the floater and the canvas: its own, or the one that limits painting.
inline bool floater_is_blended(const ImageDoc& doc) { return doc.floater_has_outlines || doc.mask_paint_on; }

// A bare document with the pixels of the marquee, or with those of the mask selection and its outlines. Null when there
// is no room.
ImageDocPtr copy_selected_pixels(const ImageDoc& doc, bool rectangular);

// Lifts the marquee (`rectangular`) or the mask selection into a new floater, which is not active yet. Unless `copy`
// is set it leaves a hole of the paper colour. After a failure the document is as it was.
Result<void> float_selection(ImageDoc& doc, bool rectangular, bool copy, Progress& progress = no_progress());

// Saves undo and composites the floater into the canvas; it stays afloat.
void paste_floater_into_image(ImageDoc& doc, bool blend, Progress& progress = no_progress());

// Composites the floater and disposes of it. Its outlines become the document's selected ones, and the result says
// whether it had any: the mask has then been rendered anew.
bool drop_floater(ImageDoc& doc, Progress& progress = no_progress());

// Leaves rect_selection_on alone.
void dispose_floater(ImageDoc& doc);

// Keeps the mask bytes.
void fill_floater_colour(ImageDoc& doc, Pixel colour);

}  // namespace velloro

// Changing a document's outlines, so that its mask, its window and the menus follow.
#pragma once

#include "engine/image/image_doc.h"
#include "engine/outlines/combine.h"

namespace velloro {

// Every change to the outlines, or to which of them are selected, goes through here.
void change_outlines(ImageDoc& doc, const std::function<void(OutlineList&)>& change);

// Renders the selected outlines into the mask again.
void refresh_mask(ImageDoc& doc);

void select_all_outlines(ImageDoc& doc);
void deselect_all_outlines(ImageDoc& doc);
void delete_selected_outlines(ImageDoc& doc);
void set_selected_polarity(ImageDoc& doc, bool polarity);
void resample_selected_paths(ImageDoc& doc);
void nudge_selected_outlines(ImageDoc& doc, FixedPoint offset);
void clear_all_outlines(ImageDoc& doc);

// A newly drawn outline becomes the selection, joins it or is cut out of it.
void add_drawn_outline(ImageDoc& doc, Outline outline, CombineMode mode);

// Appends outlines as they are, and turns on the mask modes that are off.
void append_outlines(ImageDoc& doc, OutlineList outlines);

}  // namespace velloro

// Making, lifting and ending selections in a document's window. engine/image/selection.h has the queries.
#pragma once

#include "engine/image/selection.h"

namespace velloro {

// These set or clear rect_selection_on, and have the menus follow.
void set_rect_selection(ImageDoc& doc);
void clear_rect_selection(ImageDoc& doc);

void inval_selection_change(const ImageDoc& doc);

// float_selection, with its progress, its alert and the choice of the selection tool. The caller sets floater_active.
bool lift_selection(ImageDoc& doc, bool rectangular, bool copy);

// Ends whatever selection there is; a floater goes down into the picture.
void drop_selection(ImageDoc& doc);

// The Delete key: throws a floater away, or fills the selection with the paper colour. Either way the selection ends.
void erase_selection(ImageDoc& doc);

// Commands of the Edit menu.
void select_all();
void deselect();
void reselect_outlines();
bool outlines_selectable();  // the current document has outlines that are not shown as its selection

}  // namespace velloro

// Undo, the clipboard and the wet layer, as the menus offer them. All work on the current document, if there is one.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

void swap_undo();

// What was copied last, here or in another program; null when there is nothing.
const ImageDoc* clipboard_image();

// Takes over a picture that another program has put on the desktop's clipboard since the last call.
void sync_scrap_if_changed();

bool edit_copy();
void cut_to_clipboard();
void edit_clear();
bool edit_paste();
bool paste_as_new_document();

void dry_wet_paint(ImageDoc& doc);

// Turning it off dries it first.
void set_wet_layer(ImageDoc& doc, bool on);

}  // namespace velloro

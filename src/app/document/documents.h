// The open documents, each in a window of its own, and which of them is the current one.
#pragma once

#include <vector>

#include "engine/image/image_doc.h"
#include "kit/ports.h"

namespace velloro {

// Null when no document is open.
ImageDoc* current_doc();
WindowPtr current_doc_window();

// Null for a document that has no window.
WindowPtr window_of(const ImageDoc& doc);

// In the order of their opening, which is that of the Window menu.
std::vector<ImageDoc*> document_table();

// Gives the document a window and makes it the current one, unchanged and with nothing to undo.
ImageDoc& open_document_window(ImageDocPtr doc);

// Opens an untitled picture filled with the paper colour. Null, after an alert, when there is no room for it.
ImageDoc* create_new_document(int width, int height, double resolution, int width_unit, int height_unit,
                              int resolution_unit, Pixel paper_colour);

// Never asks. False when there is no document.
bool close_current_document();

void activate_document(ImageDoc& doc);

// Whether a press in a document window is being followed. Updates wait until it is over.
bool tracking_mode_active();

// The program goes to the background, or comes back.
void hilite_documents(bool in_foreground);

// From the document's name and zoom level.
void set_window_title(const ImageDoc& doc);

}  // namespace velloro

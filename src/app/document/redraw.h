// Getting a document's pixels onto the screen. Invalidating does nothing for a document without a window.
#pragma once

#include "engine/view/renderer.h"

namespace velloro {

// These leave the drawing to the next update event, and the current port as it is.
void inval_doc_rect(const ImageDoc& doc, const Rect& rect);  // in document pixels; a window pixel more on every side
void inval_window_rect(const ImageDoc& doc, const Rect& rect);
void inval_doc_window(const ImageDoc& doc);
void inval_wet_rect();  // of the current document

// Draws the rectangle of the document into its window at once. Marching ants and handles in it are wiped out.
void render_doc_rect(const ImageDoc& doc, const Rect& rect);

// Draws into the document's image_area of the current port, for one that is shown outside a document window.
void draw_doc_rect(const ImageDoc& doc, const Rect& rect, const RenderOptions& options);

// For the window's update: draws the document and the grey around it. When the user presses the button or a key
// meanwhile, the rest is left invalid.
void render_doc_update(const ImageDoc& doc);

// Draws what is invalid in the document's window now, in full, without waiting for the update event.
void update_doc_window(const ImageDoc& doc);

// The part of the document's window that is not scroll bars.
Rect doc_content_rect(const ImageDoc& doc);

}  // namespace velloro

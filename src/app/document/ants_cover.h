// The pixels that the marching ants cover in the current document's window, found by drawing them once and kept while
// the view stays, so that each step of their pattern repaints those pixels alone: a step costs the window, not the
// outlines' length.
#pragma once

#include "app/document/outline_services.h"

namespace velloro {

// Into the current port, which lies as the document's window does: the ants of the outlines, shifted by whole pixels,
// and the handles over them, as draw_outline_list_in_view draws them. What they cover is found again when the window,
// the view, the tool, the list or its length has changed since, or when it has been forgotten.
void paint_ants(const ImageDoc& doc, const OutlineList& outlines, Point offset, const AntsInks& inks);

// For every other change to what would be drawn: the outlines' points, which of them are selected or cut out, the
// handles. Each such change invalidates the part of the window where the ants lie, and inval_window_rect calls this.
void forget_ants_cover();

}  // namespace velloro

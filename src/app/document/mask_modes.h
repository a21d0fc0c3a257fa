// How the current document's mask limits painting, and how it is shown. Without a document, setting does nothing.
#pragma once

#include "app/toolkit/notices.h"
#include "engine/image/image_doc.h"

namespace velloro {

enum class MaskPaintMode { off, outside, inside };  // where paint may go
enum class MaskDisplayMode { off, tint, outlines };

MaskPaintMode mask_paint_mode(const ImageDoc& doc);
MaskDisplayMode mask_display_mode(const ImageDoc& doc);

// These redraw what depends on the mode, and post notice::mask_modes_changed.
void set_mask_paint_mode(MaskPaintMode mode);
void set_mask_display_mode(MaskDisplayMode mode);

// Where they are off, turns on painting inside the outlines and their display.
void enable_mask_modes();

namespace notice {
inline Notice<> mask_modes_changed;
}

}  // namespace velloro

// Turning a mask of selected and unselected pixels into outlines.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// Selected outlines along the pixels' edges; all outside the rectangle counts as not selected. A hole is an outline
// with polarity, and an island in it is its child. Areas and holes of less than four pixels are left out.
Result<OutlineList> trace_mask_to_outlines(const ImageDoc& doc, const Rect& rect);

}  // namespace velloro

// Showing a stroke in its document's window while it is painted.
#pragma once

#include "engine/brush/stroke_target.h"

namespace velloro {

// For a document that has a window. It serves one stroke at a time.
StrokeTarget window_stroke_target(ImageDoc& doc);

}  // namespace velloro

#pragma once

#include "base/pixel_image.h"
#include "engine/outlines/outline.h"

namespace velloro {

// The outlines filled in black on white, as large as fits and centred. All their contours count together by the
// even-odd rule, so a cut-out shows as one. A set without width or height leaves the picture white.
PixelImage make_outline_thumbnail(OutlineList outlines, int width, int height);

}  // namespace velloro

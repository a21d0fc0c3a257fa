// The desktop's clipboard, from which the program takes pictures.
#pragma once

#include <optional>

#include "base/pixel_image.h"

namespace velloro {

// A count that changes whenever the clipboard does. It is never 0.
int InfoScrap();

void ZeroScrap();

// The clipboard's picture, on white where it is transparent, with mask bytes of 0. Nothing when it holds no
// picture, and an empty one when that is damaged or has too many pixels.
std::optional<PixelImage> GetScrap(int64_t most_pixels);

}  // namespace velloro

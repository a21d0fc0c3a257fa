// Resampling a whole document to another size.
#pragma once

#include "base/progress.h"
#include "base/result.h"

namespace velloro {

struct ImageDoc;

// Whether both sides, times the factor, make a possible picture.
bool can_resize(const ImageDoc& doc, double factor);

// Wet paint is dried first. The outlines keep their coordinates, and the mask is rendered from them anew.
// After a failure the picture looks as it did.
Result<> image_resize(ImageDoc& doc, double factor, Progress& progress = no_progress());

}  // namespace velloro

// Resampling a whole document to another size.
#pragma once

#include "base/progress.h"
#include "base/result.h"

namespace velloro {

struct ImageDoc;
class TiledStore;

// Whether both sides, times the factor, make a possible picture.
bool can_resize(const ImageDoc& doc, double factor);

// Wet paint is dried first. The outlines keep their coordinates, and the mask is rendered from them anew.
// After a failure the picture looks as it did.
Result<> image_resize(ImageDoc& doc, double factor, Progress& progress = no_progress());

int resized_length(int length, double factor);

// Fills the target, whatever its size, with all of the source.
Result<> resample_store(const TiledStore& source, TiledStore& target, TextId title, Progress& progress);

}  // namespace velloro

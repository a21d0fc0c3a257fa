#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// A copy of the canvas with nothing selected, named after its source.
Result<ImageDocPtr> make_clone(const ImageDoc& source, Progress& progress = no_progress());

}  // namespace velloro

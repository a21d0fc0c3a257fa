#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// Gives a picture from a scanner or a module its window, or tells the user why there is none.
void acquire_finish(Result<ImageDocPtr> picture);

}  // namespace velloro

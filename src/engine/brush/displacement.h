// The methods that move pixels instead of laying paint.
#pragma once

#include "engine/brush/walkers.h"

namespace velloro {

// Pushes the canvas along the stroke, the further the more a pixel is covered. The stroke has a direction.
void walk_dab_tiles_direct(ImageDoc& doc, const Dab& dab);

// Copies the clone source into that part of the dab, bent along the variant's angle by the coverage.
void span_dab_clone_copy(ImageDoc& doc, const Dab& dab, const Rect& part);

}  // namespace velloro

// Rotating, scaling and projecting a document's floater, which it must have. Each saves undo and puts a new floater in
// place of the old one, with the outlines transformed and the mask rendered from them. After a failure the old stays.
#pragma once

#include "engine/effects/quad.h"
#include "engine/image/image_doc.h"

namespace velloro {

// Anticlockwise. This and the next keep the floater's centre where it is.
Result<> rotate_floater(ImageDoc& doc, double degrees, Progress& progress = no_progress());

// By positive factors. No side becomes shorter than a pixel.
Result<> scale_floater(ImageDoc& doc, double horizontal, double vertical, Progress& progress = no_progress());

// Onto projectable corners, in the document's pixels. With `quality` each pixel is the mean of nine samples.
Result<> project_floater(ImageDoc& doc, const Quad& corners, bool quality, Progress& progress = no_progress());

}  // namespace velloro

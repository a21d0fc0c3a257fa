// Paeth's rotation: a shear of the rows, one of the columns, and one of the rows again.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// Fills the target with the source, moved along by `offset` pixels. Beyond the source's ends its colours go on under a
// mask byte of 255, so that edges fade through the mask and not through the colour.
void shear_row(std::span<const Pixel> source, double offset, std::span<Pixel> target);

// The pixels, turned anticlockwise by -pi to pi, in a bare document just large enough. Null when there is no room.
ImageDocPtr rotate_floater_image(const ImageDoc& source, double angle, Progress& progress);

}  // namespace velloro

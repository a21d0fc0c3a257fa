// Sample marks of a brush, painted by the engine itself on the loaded paper.
#pragma once

#include <functional>

#include "base/pixel_image.h"
#include "pack/brush_sources.h"

namespace velloro {

struct SampleMark {
    const BrushVariant& variant;
    Pixel colour;
    bool with_pen;                           // the pressure rises and falls; a mouse always presses fully
    std::function<FixedPoint(double)> path;  // from 0 to 1
};

PixelImage paint_sample(const Rect& bounds, Backdrop backdrop, const std::vector<SampleMark>& marks);

// Loads the paper that the program starts with.
void use_first_paper(const Path& sources);

}  // namespace velloro

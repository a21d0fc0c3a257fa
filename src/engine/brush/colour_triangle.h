// All colours of one hue, as a triangle: its left edge runs from white down to black, and its tip is the pure hue.
#pragma once

#include "base/pixel_image.h"

namespace velloro {

// Points count from the top left of its picture.
struct ColourTriangle {
    int width;
    int height;

    PixelImage build_colour_triangle(int hue) const;
    Point point_of(HslValue colour) const;

    // The colour with the saturation and lightness at the point, or at the nearest edge.
    HslValue colour_at(Point point, HslValue colour) const;

private:
    int row_width(int row) const;
};

}  // namespace velloro

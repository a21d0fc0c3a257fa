// The wet layer: paint that lies over the canvas, spreads, and becomes part of it only when it is dried.
//
// A wet pixel is 0 where there is no paint. Otherwise its top byte is the wetness, which says how strongly its colour
// covers the canvas.
#pragma once

#include <span>

#include "base/geometry.h"
#include "base/pixel.h"

namespace velloro {

struct ImageDoc;

inline constexpr Pixel wet_mark_bit = 0x02000000;     // settled paint, which no longer spreads
inline constexpr Pixel empty_wet_pixel = 0xFFFFFFFF;  // what those who mix colours take a 0 for

// 0 to 1.0: how much darker the rims of wet paint look than its middle.
Fixed& wet_curve_setting();

// Lays every step-th pixel of the wet row over the same pixel of the canvas row, whose mask bytes stay.
void composite_wet_row(std::span<Pixel> canvas, std::span<const Pixel> wet, int step = 1);

// Makes the wet paint part of the canvas, undoably, and empties the layer. The picture looks the same afterwards.
void dry_wet_layer(ImageDoc& doc);

// These change every tile that the rectangle touches, and at times one more.
void mark_wet_pixels(ImageDoc& doc, const Rect& rect);
void unmark_wet_pixels(ImageDoc& doc, const Rect& rect);

// Lets unmarked paint in and around the rectangle spread, two pixels for each unit of the radius.
// Gives the area that may have changed.
Rect diffuse_wet_layer(ImageDoc& doc, const Rect& rect, int radius);

// Lets all paint in the rectangle spread once more, as a step that can be undone. Gives the area that may have changed.
Rect diffuse_wet_layer_again(ImageDoc& doc, const Rect& rect);

}  // namespace velloro

// Blending one row of pixels into another by their mask bytes. The rows are equally long.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// How strongly a mask byte selects its pixel, as the fraction of a blend.
constexpr int selection_weight(int mask) { return (255 - mask) * 257; }

enum class WeightFrom { a, b };

// Takes b's colour where the chosen row's mask byte is 0, and keeps a's where it is 255. The result, in a, has that
// mask byte.
void blend_pixel_rows(std::span<Pixel> a, std::span<const Pixel> b, WeightFrom weight_from);

// Lays a row of the document's floater over a row of its canvas, through the floater's outlines and the painting mask.
void blend_floater_row_masked(const ImageDoc& doc, std::span<Pixel> canvas, std::span<const Pixel> floater);

}  // namespace velloro

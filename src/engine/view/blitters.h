// What the screen adds to a document's pixels. All of these keep the mask bytes.
#pragma once

#include <span>

#include "base/pixel.h"
#include "engine/effects/tone_table.h"

namespace velloro {

struct MaskTint {
    Pixel colour = 0;
    bool half = false;     // at half strength
    bool inverse = false;  // over what is not selected
};

void tint_by_mask(std::span<Pixel> pixels, const MaskTint& tint);

// Maps the pixels through the table as far as they are selected.
void map_selected_through_tone_table(std::span<Pixel> pixels, const ToneTable& table);

// Averages the pixels with as many others.
void blend_half_rows(std::span<Pixel> pixels, std::span<const Pixel> others);

// Takes every step-th pixel of every step-th row of the source into rows of `width` pixels.
void sample_tile_reduced(const Pixel* source, int step, int width, std::span<Pixel> destination);

}  // namespace velloro

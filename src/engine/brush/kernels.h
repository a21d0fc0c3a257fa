// The innermost loop of painting: laying the part of a dab that falls on one tile.
#pragma once

#include "base/pixel_image.h"
#include "engine/brush/dab_mask.h"
#include "engine/image/tile.h"

namespace velloro {

// How a pixel's mask byte M weighs the paint: not at all, by M, or by 255 - M.
enum class MaskMode { none, outside, inside };

constexpr int mask_weight(MaskMode mode, Pixel pixel) {
    if (mode == MaskMode::none) return 255;
    return mode == MaskMode::outside ? mask_of(pixel) : 255 - mask_of(pixel);
}

// A strength of 0 to 1.0, scaled so that its products with one, two or three bytes fill a kernel's working range.
struct Strength {
    constexpr explicit Strength(Fixed s)
        : x16447(fixed_round(s * 16447)),
          x516(fixed_round(s * 516)),
          u16(std::min(s, 0xFFFF)),
          x258(fixed_round(s * 258)),
          x257(fixed_round(s * 257)),
          fixed(s) {}

    uint32_t x16447;
    uint32_t x516;
    uint32_t u16;
    uint32_t x258;
    uint32_t x257;
    Fixed fixed;
};

// As a rule A is how deep the paint reaches into the paper's grain, and B how much of it is laid.
struct KernelStrengths {
    Strength a{fixed_one};
    Strength b{fixed_one};
};

// Kernels work on this many pixels at once, at multiples of it from the tile's left edge.
inline constexpr int kernel_width = 8;
static_assert(tile_size % kernel_width == 0 && DabMask::padding >= kernel_width);

// Coordinates are those of the tile.
struct KernelWork {
    const DabMask& mask;
    const KernelStrengths& strengths;
    Pixel colour;
    Point mask_origin;
    Rect part;            // what to paint: inside the tile and inside the mask
    Pixel* pixels;        // the tile of the canvas or of the wet layer
    const Pixel* canvas;  // the tile with the mask bytes
    Point grain_origin;   // the tile's first pixel in the grain
    PixMap source;        // for cloning; it reaches kernel_width beyond the part on both sides
    int wet_marker = 0;   // for the wetness byte of wet paint that is not to spread
};

using PaintKernel = void (*)(const KernelWork&);

// The kinds are numbered as the methods that use them. Null for a method that has no kernel.
PaintKernel find_paint_kernel(int kind, MaskMode mode);

}  // namespace velloro

/*
 * Pixel loops that lay the mask tint, the tone preview and half-strength mixes over composed
 * pixels, and that thin out tiles for reduced views. The mixing loops work in place and go through
 * move_toward or average, which blend the three colours and carry the mask byte over. A mask byte
 * of 0 means fully selected here and 255 not selected.
 */
#include "engine/view/blitters.h"

#include "base/vectorise.h"
#include "engine/image/tile.h"

namespace velloro {
namespace {

// A weight of 32767 gives all of `to`.
Pixel move_toward(Pixel from, Pixel to, int weight) {
    // The 0x4000 rounds to nearest, which lets a weight just short of 32768 still arrive: from 255
    // to 0, (255 * 32767 + 0x4000) >> 15 is 255.
    const auto move = [weight](int a, int b) { return a - (((a - b) * weight + 0x4000) >> 15); };
    return make_pixel(move(red_of(from), red_of(to)), move(green_of(from), green_of(to)),
                      move(blue_of(from), blue_of(to)), mask_of(from));
}

Pixel average(Pixel pixel, Pixel other) {
    // Clearing each channel's lowest bit keeps the shift from pushing it into the channel below.
    // The halves round down, so 255 with 255 gives 254.
    constexpr Pixel upper_seven_bits = 0x00FEFEFE;
    return keep_mask(((pixel & upper_seven_bits) >> 1) + ((other & upper_seven_bits) >> 1), pixel);
}

// With the step a constant, the compiler can use vector shuffles.
template <int step>
void sample_rows(const Pixel* __restrict source, int width, int height, Pixel* __restrict destination) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) destination[y * width + x] = source[(y * tile_size + x) * step];
    }
}

}  // namespace

VELLORO_VECTORISED void tint_by_mask(std::span<Pixel> pixels, const MaskTint& tint) {
    const Pixel colour = tint.colour;
    const int side = tint.inverse ? 0 : 255;
    if (!tint.half) {
        // The exclusive or with 255 turns the mask into 255 - mask. Times 257, halved, cover 255
        // becomes the full weight, 32767.
        for (Pixel& pixel : pixels) pixel = move_toward(pixel, colour, (mask_of(pixel) ^ side) * 257 >> 1);
        return;
    }
    for (Pixel& pixel : pixels) {
        const int cover = mask_of(pixel) ^ side;
        pixel = cover == 255 ? average(pixel, colour) : move_toward(pixel, colour, cover * 257 >> 2);
    }
}

void map_selected_through_tone_table(std::span<Pixel> pixels, const ToneTable& table) {
    for (Pixel& pixel : pixels) {
        if (mask_of(pixel) == 255) continue;
        // The mask byte comes from the mapped pixel, so the table mapping has to pass it through.
        pixel = move_toward(map_through_tone_table(table, pixel), pixel, mask_of(pixel) * 257 >> 1);
    }
}

VELLORO_VECTORISED void blend_half_rows(std::span<Pixel> pixels, std::span<const Pixel> others) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = average(pixels[i], others[i]);
}

VELLORO_VECTORISED void sample_tile_reduced(const Pixel* source, int step, int width, std::span<Pixel> destination) {
    const int height = static_cast<int>(destination.size()) / width;
    if (step == 1) return sample_rows<1>(source, width, height, destination.data());
    if (step == 2) return sample_rows<2>(source, width, height, destination.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) destination[y * width + x] = source[(y * tile_size + x) * step];
    }
}

}  // namespace velloro

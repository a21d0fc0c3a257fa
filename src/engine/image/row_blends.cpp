/*
 * Mixes the colours of two rows pixel by pixel, with a 16-bit weight from 0 to 65535 made from
 * mask bytes. The result overwrites the first row, whose length alone bounds the loops, so the
 * second must be at least as long.
 */
#include "engine/image/row_blends.h"

#include "base/vectorise.h"

namespace velloro {

VELLORO_VECTORISED void blend_pixel_rows(std::span<Pixel> a, std::span<const Pixel> b, WeightFrom weight_from) {
    const bool from_a = weight_from == WeightFrom::a;
    for (size_t i = 0; i < a.size(); ++i) {
        const Pixel first = a[i], second = b[i], masked = from_a ? first : second;
        a[i] = keep_mask(blend_rgb(first, second, selection_weight(mask_of(masked))), masked);
    }
}

VELLORO_VECTORISED void blend_floater_row_masked(const ImageDoc& doc, std::span<Pixel> canvas,
                                                 std::span<const Pixel> floater) {
    // The weight is the product of two factors; one that does not apply is 257, which stretches the other to 16 bits.
    const bool shaped = doc.floater_has_outlines, limited = doc.mask_paint_on;
    const int side = doc.mask_paint_side ? 255 : 0;
    for (size_t i = 0; i < canvas.size(); ++i) {
        const Pixel under = canvas[i], over = floater[i];
        const int shape = shaped ? 255 - mask_of(over) : limited ? 257 : 255;
        // The exclusive or with 255 turns the mask byte m into 255 - m, which swaps the paintable
        // side. With neither factor in force, 255 * 257 = 65535.
        const int limit = limited ? mask_of(under) ^ side : 257;
        canvas[i] = keep_mask(blend_rgb(under, over, shape * limit), under);
    }
}

}  // namespace velloro

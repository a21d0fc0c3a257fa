/*
 * Gathers the outlines under one parent, moves their points from outline units to pixels, then
 * scans the parent once and turns coverage into grey.
 */
#include "engine/outlines/thumbnail.h"

#include "engine/outlines/coverage.h"

namespace velloro {

PixelImage make_outline_thumbnail(OutlineList outlines, int width, int height) {
    PixelImage image(width, height, white_pixel);
    Outline all{.children = std::move(outlines)};
    lrect_set_empty(all.bounds);
    const LongRect bounds = outline_tree_bounds(all);
    // The scale below divides by both sides of the box, so a flat one must stop here too.
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return image;

    const double left = fixed_to_real(bounds.left), right = fixed_to_real(bounds.right);
    const double top = fixed_to_real(bounds.top), bottom = fixed_to_real(bounds.bottom);
    // A box 200 by 50 in a picture 100 by 50 gives min(0.5, 1) = 0.5: its left lands at 50 - 100 *
    // 0.5 = 0, its top at 25 - 25 * 0.5 = 12.5.
    const double scale = std::min(width / (right - left), height / (bottom - top));
    for_each_outline_point(all, [&](FixedPoint point) {
        return FixedPoint{real_to_fixed(width / 2.0 + (fixed_to_real(point.x) - (left + right) / 2) * scale),
                          real_to_fixed(height / 2.0 + (fixed_to_real(point.y) - (top + bottom) / 2) * scale)};
    });
    scan_outline(all, width, height, [&](int y, int x, std::span<const uint8_t> coverage) {
        // Full coverage gives 0, none 255.
        for (const int covered : coverage) image.at(x++, y) = grey_pixel(255 - 255 * covered / full_coverage);
    });
    return image;
}

}  // namespace velloro

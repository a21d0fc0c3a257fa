// Outlines for tests, written in pixels.
#pragma once

#include <ostream>

#include "base/pixel_image.h"
#include "engine/outlines/coverage.h"
#include "engine/outlines/orientation.h"

namespace velloro {

inline std::ostream& operator<<(std::ostream& out, FixedPoint p) {
    return out << '(' << fixed_to_real(p.x) << ", " << fixed_to_real(p.y) << ')';
}

inline FixedPoint at(double x, double y) { return {real_to_fixed(x), real_to_fixed(y)}; }

// These come selected.
inline Outline polygon(std::vector<FixedPoint> vertices, OutlineList holes = {}) {
    Outline outline = make_outline(std::move(vertices));
    outline.children = std::move(holes);
    outline.selected = true;
    return outline;
}

// The corners run from the top left to the right, then down and back along the bottom; `polygon`
// stores the holes as children.
inline Outline box(double left, double top, double right, double bottom, OutlineList holes = {}) {
    return polygon({at(left, top), at(right, top), at(right, bottom), at(left, bottom)}, std::move(holes));
}

// Works on its own copy, so the caller's outline stays as it was. `area_of` does not look at
// polarity and still adds such an outline.
inline Outline cut_out(Outline outline) {
    outline.polarity = true;
    return outline;
}

// Less the holes.
inline double area_of(const OutlineList& list) {
    double area = 0;
    // The absolute value makes either winding count alike. A 10 by 10 box with a 4 by 4 hole gives
    // 100 - 16 = 84; an outline inside that hole is added back by the recursion.
    for (const Outline& outline : list) area += std::abs(contour_signed_area(outline)) - area_of(outline.children);
    return area;
}

// How many samples of each pixel the outlines cover between them.
inline PixelImage coverage_of(const OutlineList& list, int width, int height) {
    PixelImage image(width, height);
    for (const Outline& outline : list) {
        scan_outline(outline, width, height, [&](int y, int x, std::span<const uint8_t> coverage) {
            // A span holds neighbouring pixels from x rightwards. Counts add up, so where two
            // outlines overlap a sample counts twice.
            for (const uint8_t covered : coverage) image.at(x++, y) += covered;
        });
    }
    return image;
}

}  // namespace velloro

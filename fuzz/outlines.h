/*
 * Checks the outlines that fuzz targets produce: contours must be closed, rendered coverage must
 * stay inside a 16 by 16 square, and a thumbnail is built from the whole list. A breach calls
 * abort, which libFuzzer reports as a crash.
 */
#pragma once

#include <cstdlib>

#include "base/bytes.h"
#include "engine/outlines/coverage.h"
#include "engine/outlines/thumbnail.h"

namespace velloro {

inline constexpr int fuzzed_side = 16;

// Whatever a reader gives must be closed, and fit to be rendered.
inline void use_outlines(const OutlineList& outlines) {
    for (const Outline& outline : outlines) {
        for_each_contour(outline, [](const Outline& contour) {
            // The count is tested first, so that front() and back() are not reached for an empty
            // contour.
            if (contour.count() < 1 || contour.points.front() != contour.points.back()) std::abort();
        });
        scan_outline(outline, fuzzed_side, fuzzed_side, [](int y, int x, std::span<const uint8_t> coverage) {
            // Five coverage bytes at x = 12 would end at 17, past the side of 16, and abort.
            const Rect row = Rect::at(x, y, static_cast<int>(coverage.size()), 1);
            if (!Rect::of_size(fuzzed_side, fuzzed_side).contains(row)) std::abort();
        });
    }
    make_outline_thumbnail(outlines, fuzzed_side, fuzzed_side);
}

}  // namespace velloro

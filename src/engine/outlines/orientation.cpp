/*
 * Finds which way a contour runs from the sign of its area, and turns contours round so that
 * directions alternate down the tree.
 */
#include "engine/outlines/orientation.h"

namespace velloro {

double contour_signed_area(const Outline& contour) {
    double sum = 0;
    for (int i = 0; i < contour.count(); ++i) {
        const FixedPoint a = contour.points[i], b = contour.points[i + 1];
        sum += (fixed_to_real(b.x) - fixed_to_real(a.x)) *
               (fixed_to_real(b.y) + fixed_to_real(a.y) - 2 * fixed_to_real(contour.points[0].y));
    }
    return sum / 2;
}

// A contour without area counts as clockwise.
bool contour_is_clockwise(const Outline& contour) { return contour_signed_area(contour) <= 0; }

// The closing point equals the first, so reversing them all keeps both the start and the closure.
void contour_reverse(Outline& contour) { std::reverse(contour.points.begin(), contour.points.end()); }

void contour_normalise_orientation(Outline& outline, bool clockwise) {
    if (contour_is_clockwise(outline) != clockwise) contour_reverse(outline);
    for (Outline& child : outline.children) contour_normalise_orientation(child, !clockwise);
}

}  // namespace velloro

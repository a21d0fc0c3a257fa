#include "engine/outlines/type/glyph.h"

#include <cmath>
#include <utility>

#include "engine/outlines/flatten.h"
#include "engine/outlines/orientation.h"

namespace velloro {

void GlyphBuilder::line_to(FixedPoint point) {
    if (!points_.empty()) points_.push_back(point);
}

void GlyphBuilder::curve_to(FixedPoint p1, FixedPoint p2, FixedPoint p3) {
    if (!points_.empty()) flatten_glyph_bezier(points_, p1, p2, p3);
}

void GlyphBuilder::close() {
    if (!points_.empty() && points_.back() == points_.front()) points_.pop_back();
    closed_points_ += points_.size();
    Outline outline = make_outline(std::exchange(points_, {}));
    if (outline.count() < 3) return;
    const double area = contour_signed_area(outline);
    contours_.push_back({std::move(outline), area});
}

// Going from the largest contour to the smallest, each meets all that can lie around it. Only one drawn the other way
// round makes it a counter: one drawn the same way merely overlaps it, as a cedilla does its letter.
OutlineList GlyphBuilder::take_outlines() {
    std::stable_sort(contours_.begin(), contours_.end(),
                     [](const Contour& a, const Contour& b) { return std::abs(a.area) > std::abs(b.area); });
    std::vector<Contour> outer;
    for (Contour& contour : std::exchange(contours_, {})) {
        const auto around = std::find_if(outer.rbegin(), outer.rend(), [&](const Contour& other) {
            return (other.area > 0) != (contour.area > 0) && first_point_inside(contour.outline, other.outline);
        });
        if (around == outer.rend()) {
            outer.push_back(std::move(contour));
        } else {
            around->outline.children.push_back(std::move(contour.outline));
        }
    }
    OutlineList outlines;
    for (Contour& contour : outer) contour_normalise_orientation(outlines.emplace_back(std::move(contour.outline)));
    return outlines;
}

}  // namespace velloro

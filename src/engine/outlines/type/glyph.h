// What both kinds of font make of a character, and the builder that they share.
#pragma once

#include "engine/outlines/outline.h"

namespace velloro {

// In document pixels.
struct GlyphMetrics {
    FixedPoint side_bearing;
    FixedPoint advance;
};

struct Glyph {
    OutlineList outlines;  // counters are the children of the contours around them
    GlyphMetrics metrics;
    bool damaged = false;  // the font's description of it is faulty, and some or all of it is left out
};

// From a font's units, whose y runs upward, to document pixels.
struct GlyphTransform {
    double a = 1, b = 0, c = 0, d = 1;
    double tx = 0, ty = 0;

    FixedPoint point(double x, double y) const {
        return {real_to_fixed(a * x + c * y + tx), real_to_fixed(b * x + d * y + ty)};
    }
    FixedPoint vector(double x, double y) const { return GlyphTransform{a, b, c, d}.point(x, y); }
};

// Takes points in document pixels. A line or a curve outside a contour is ignored, and so is a contour that is never
// closed.
class GlyphBuilder {
public:
    void move_to(FixedPoint point) { points_ = {point}; }
    void line_to(FixedPoint point);
    void curve_to(FixedPoint p1, FixedPoint p2, FixedPoint p3);
    void close();

    size_t point_count() const { return closed_points_ + points_.size(); }

    // The contours so far, nested and normalised.
    OutlineList take_outlines();

private:
    struct Contour {
        Outline outline;
        double area;  // its sign is the direction in which the font drew it
    };

    std::vector<FixedPoint> points_;
    std::vector<Contour> contours_;
    size_t closed_points_ = 0;
};

}  // namespace velloro

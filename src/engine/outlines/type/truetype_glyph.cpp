/*
 * Scales an outline from the system to document pixels and feeds it, contour by contour, to a
 * GlyphBuilder, which nests the counters and returns the finished outlines.
 */
#include "engine/outlines/type/truetype_glyph.h"

namespace velloro {

Glyph glyph_outline_to_path(const FontOutline& outline, FixedPoint pen, Fixed height) {
    // The outline's coordinates are fixed-point values, hence the division by fixed_one.
    const double scale = fixed_to_real(height) / truetype_em / fixed_one;
    const GlyphTransform transform{scale, 0, 0, -scale, fixed_to_real(pen.x), fixed_to_real(pen.y)};
    const auto place = [&](FixedPoint p) { return transform.point(p.x, p.y); };
    // A quadratic is the cubic whose controls lie two thirds of the way from its ends to its own control.
    const auto cubic_control = [&](FixedPoint end, FixedPoint control) {
        // With ends at 0 and 6 and the control at 3, the cubic's controls come to 2 and 4.
        return transform.point((end.x + 2.0 * control.x) / 3, (end.y + 2.0 * control.y) / 3);
    };

    GlyphBuilder builder;
    for (const FontContour& contour : outline.contours) {
        FixedPoint last = contour.start;
        builder.move_to(place(last));
        for (const FontSegment& segment : contour.segments) {
            if (segment.control) {
                builder.curve_to(cubic_control(last, *segment.control), cubic_control(segment.end, *segment.control),
                                 place(segment.end));
            } else {
                builder.line_to(place(segment.end));
            }
            // The next quadratic needs this as its start to work out its first control.
            last = segment.end;
        }
        builder.close();
    }
    // A vector leaves out the pen, so the metrics stay distances.
    return {builder.take_outlines(), {transform.vector(outline.side_bearing, 0), transform.vector(outline.advance, 0)}};
}

}  // namespace velloro

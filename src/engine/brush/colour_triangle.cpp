/*
 * Converts between places in the triangle and colours of one hue. Rows stand for lightness, and
 * the distance along a row, as a share of that row's width, for saturation. Drawing and point_of
 * share row_width; colour_at works from the exact edges and also accepts points outside them.
 */
#include "engine/brush/colour_triangle.h"

namespace velloro {
namespace {

constexpr Pixel outside_grey = 0x80808080;

// 0xFFFF / 257 is 255; the limit catches fractions above one.
int to_byte(Fixed fraction) { return std::min(fraction / 257, 255); }

}  // namespace

// The last x of the row, not a count: 0 in the top and bottom rows, width - 1 in the middle. With
// 9 by 9, rows 2 and 6 both give 4. The height must be at least 3, or middle is 0.
int ColourTriangle::row_width(int row) const {
    const int middle = (height - 1) / 2;
    return (row <= middle ? row : height - 1 - row) * (width - 1) / middle;
}

PixelImage ColourTriangle::build_colour_triangle(int hue) const {
    PixelImage image(width, height, outside_grey);
    for (int y = 0; y < height; ++y) {
        const int last = row_width(y), lightness = (height - 1 - y) * 255 / (height - 1);
        for (int x = 0; x <= last; ++x)
            image.at(x, y) = hsl_to_rgb(make_hsl(hue, last ? x * 255 / last : 0, lightness));
    }
    return image;
}

Point ColourTriangle::point_of(HslValue colour) const {
    const int y = fixed_round(FixMul(fixed_one - FixRatio(lightness_of(colour), 255), to_fixed(height - 1)));
    return {.v = y, .h = fixed_round(FixMul(FixRatio(saturation_of(colour), 255), to_fixed(row_width(y))))};
}

HslValue ColourTriangle::colour_at(Point point, HslValue colour) const {
    const auto with = [&](int saturation, int lightness) {
        return make_hsl(hue_of(colour), saturation, lightness, colour & 0xFF);
    };
    const int across = width - 1, down = height - 1, middle = down / 2, x = point.h;
    if (x <= 0) return with(0, 255 - to_byte(FixRatio(std::clamp(point.v, 0, down), down)));

    // The lower half mirrors the upper: y counts from the nearer end, and so does `depth` from white or black.
    const bool upper = point.v <= middle;
    const int y = upper ? point.v : down - point.v;
    const auto lightness = [&](int depth) { return upper ? 255 - depth : depth; };
    // The edge runs from (0, 0) to (across, middle), and this is not negative on it or to its
    // left. As x is above 0 here, y is too, so the row has a width to divide by.
    if (across * y - middle * x >= 0) {
        const Fixed row = FixMul(FixRatio(y, middle), to_fixed(across));
        return with(to_byte(FixDiv(to_fixed(x), row)), lightness(to_byte(FixRatio(y, down))));
    }
    // The nearest point of the edge as a fraction of its length. Lightness covers half its range
    // along the edge, hence the halving: 0.5 gives 255 - 63 = 192 in the upper half and 63 in the
    // lower.
    const Fixed along_edge = FixDiv(y * middle + x * across, middle * middle + across * across);
    if (along_edge <= 0) return with(0, lightness(0));
    return with(255, along_edge >= fixed_one ? 128 : lightness(to_byte(along_edge / 2)));
}

}  // namespace velloro

// The pen and its figures. Whatever may be drawn twice to erase it is made of whole logical pixels, each touched once.
#include <QPainterPath>

#include "kit/qt/convert.h"
#include "kit/qt/port.h"

namespace velloro {
namespace {

// The mode defaults to copy, so a caller that gives only a pattern is independent of the pen's
// mode.
struct Ink {
    Pattern pattern;
    TransferMode mode = TransferMode::copy;
};

Ink pen_ink() { return {current_port().pen.pattern, current_port().pen.mode}; }

void fill(const Rect& rect, const Ink& ink) {
    GrafPort& port = current_port();
    const Pixel fore = port.fore | mask_bits, back = port.back | mask_bits;
    port.for_each_part(rect, [&](const Rect& part) {
        const Rect area = port.to_device(part);
        for (int y = area.top; y < area.bottom; ++y) {
            Pixel* const row = port.device_row(y);
            // Patterns are anchored to the port, not to the rectangle, so neighbouring fills join
            // without a seam. Dividing by the scale makes each pattern bit one logical pixel: at
            // scale 2, device rows 16 and 17 both use pattern row 0.
            const uint8_t bits = ink.pattern[y / port.scale % 8];
            // A row of one colour is written in one go. This holds for copying alone, as the other
            // mode leaves pixels without a pattern bit untouched.
            if (ink.mode == TransferMode::copy && (bits == 0 || bits == 0xFF)) {
                std::fill(row + area.left, row + area.right, bits ? fore : back);
                continue;
            }
            for (int x = area.left; x < area.right; ++x) {
                // The highest bit is the leftmost pixel: column 3 tests 0x10.
                const bool set = bits & (0x80 >> (x / port.scale % 8));
                if (ink.mode == TransferMode::copy) {
                    row[x] = set ? fore : back;
                } else if (set) {
                    // Flipping the same bits twice restores them, which is what lets a figure be
                    // erased by drawing it again.
                    row[x] ^= colour_bits;
                }
            }
        }
    });
}

void fill(const Region& region, const Ink& ink) {
    // Counts on rectangles that do not overlap; a pixel in two of them would be flipped back.
    for (const Rect& rect : region.rects()) fill(rect, ink);
}

// Swaps the axes, so that a steep line can be swept as a flat one. Applying it twice gives back
// the original.
Rect transposed(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Point transposed(Point p) { return {p.h, p.v}; }

// Gives what the pen sweeps over, one column after the other, for a line that is no steeper than a diagonal.
template <class Column>
void sweep_flat_line(Point from, Point to, Point pen, const Rect& limit, Column column) {
    // Always goes from left to right, so a line drawn backwards covers the same pixels and can
    // erase the first one.
    if (to.h < from.h) std::swap(from, to);
    const int64_t run = int64_t{to.h} - from.h, rise = int64_t{to.v} - from.v;
    const auto top_at = [&](int h) {
        const int64_t along = int64_t{std::clamp(h, from.h, to.h)} - from.h;
        // Only a line of a single point has no run, and it must not divide by zero.
        return run == 0 ? from.v : from.v + divide_rounded(along * rise, run);
    };
    // Only columns within the limit are visited, so a line with a far-off end costs no more than
    // its visible part.
    for (int h = std::max(from.h, limit.left); h < std::min(to.h + pen.h, limit.right); ++h) {
        // The pen covers column h from each position between h - pen.h + 1 and h, and the line
        // only rises or only falls, so the two end positions suffice. On a diagonal from 0, 0 with
        // a pen of 2 by 2, column 2 has tops 1 and 2 and spans rows 1 up to 4.
        const int first = top_at(h - pen.h + 1), last = top_at(h);
        column(Rect{std::min(first, last), h, std::max(first, last) + pen.v, h + 1});
    }
}

void paint_path(const QPainterPath& path) {
    const GrafPort& port = current_port();
    // Only solid copying may have smooth edges. Patterns and flipping need whole pixels, so other
    // inks go through a region below.
    if (port.pen.mode == TransferMode::copy && port.pen.pattern == black_pattern) {
        PortPainter painter(from_qt(path.boundingRect().toAlignedRect()));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, qt_colour(port.fore));
        return;
    }
    for (const QRect& rect : QRegion(path.toFillPolygon().toPolygon())) fill(from_qt(rect), pen_ink());
}

// An oval is a rounded rectangle whose corners are as large as it is.
QPainterPath rounded(const Rect& rect, Point corner) {
    QPainterPath path;
    // An empty rectangle gives an empty path. Negative corners, which frame_rounded can pass when
    // the pen is thick, count as square.
    if (!rect.empty()) path.addRoundedRect(to_qt(rect), std::max(corner.h, 0) / 2.0, std::max(corner.v, 0) / 2.0);
    return path;
}

void frame_rounded(const Rect& rect, Point corner) {
    const Point pen = current_port().pen.size;
    QPainterPath ring = rounded(rect, corner);
    // The path's odd-even filling leaves the inner shape open. The corner loses a pen's width on
    // both sides: 16 with a pen of 1 becomes 14. If the pen fills the rectangle, the inner path is
    // empty and the figure is solid.
    ring.addPath(rounded(rect.inset(pen.h, pen.v), corner - pen - pen));
    paint_path(ring);
}

}  // namespace

void RGBForeColor(Pixel colour) { current_port().fore = colour; }
void RGBBackColor(Pixel colour) { current_port().back = colour; }

// Keeps the position and sets the rest of the pen to its defaults.
void PenNormal() { current_port().pen = Pen{current_port().pen.position}; }
void PenMode(TransferMode mode) { current_port().pen.mode = mode; }
void PenPat(const Pattern& pattern) { current_port().pen.pattern = pattern; }
void PenSize(int width, int height) { current_port().pen.size = {height, width}; }

void MoveTo(int h, int v) { current_port().pen.position = {v, h}; }

void LineTo(int h, int v) {
    GrafPort& port = current_port();
    // The pen moves to the end even when the line lies wholly outside the port.
    const Point to{v, h}, from = std::exchange(port.pen.position, to);
    const Ink ink = pen_ink();
    if (std::abs(to.h - from.h) >= std::abs(to.v - from.v)) {
        sweep_flat_line(from, to, port.pen.size, port.bounds, [&](const Rect& column) { fill(column, ink); });
    } else {
        sweep_flat_line(transposed(from), transposed(to), transposed(port.pen.size), transposed(port.bounds),
                        [&](const Rect& row) { fill(transposed(row), ink); });
    }
}

void FrameRect(const Rect& rect) { FrameRgn(rect); }
void PaintRect(const Rect& rect) { fill(rect, pen_ink()); }
void FillRect(const Rect& rect, const Pattern& pattern) { fill(rect, {pattern}); }
void EraseRect(const Rect& rect) { fill(rect, {white_pattern}); }
void InvertRect(const Rect& rect) { fill(rect, {black_pattern, TransferMode::pat_xor}); }

void FrameRoundRect(const Rect& rect, int corner_diameter) { frame_rounded(rect, {corner_diameter, corner_diameter}); }
void PaintRoundRect(const Rect& rect, int corner_diameter) {
    paint_path(rounded(rect, {corner_diameter, corner_diameter}));
}
void FrameOval(const Rect& rect) { frame_rounded(rect, {rect.height(), rect.width()}); }
void PaintOval(const Rect& rect) { paint_path(rounded(rect, {rect.height(), rect.width()})); }

void PaintPoly(std::span<const Point> corners) {
    QPolygonF outline;
    // The last corner need not repeat the first, since filling closes the outline.
    for (const Point corner : corners) outline << to_qt(corner);
    QPainterPath path;
    path.addPolygon(outline);
    paint_path(path);
}

void FrameRgn(const Region& region) {
    const Point pen = current_port().pen.size;
    Region inside = region;
    for (const Point step : {Point{0, pen.h}, Point{pen.v, 0}}) {
        // Keeps the pixels whose neighbours a pen's width away on both sides are in the region
        // too, first across, then down. With a pen of 1, columns 0 to 9 shrink to 1 to 8.
        inside = inside.intersect(inside.offset(step)).intersect(inside.offset(Point{} - step));
    }
    PaintRgn(region.subtract(inside));
}

void PaintRgn(const Region& region) { fill(region, pen_ink()); }

// The map holds one byte for each logical pixel of the rectangle, row by row. 0 leaves the pixel
// alone and n takes inks[n - 1], so no value may exceed the number of inks.
void paint_through_map(ByteSpan map, const Rect& rect, std::span<const MapInk> inks) {
    GrafPort& port = current_port();
    const int scale = port.scale;
    port.for_each_part(rect, [&](const Rect& part) {
        for (int y = part.top * scale; y < part.bottom * scale; ++y) {
            const int v = y / scale;
            // Counted from the top of the whole rectangle, because a part may begin further down.
            const uint8_t* const values = map.data() + size_t(v - rect.top) * rect.width();
            Pixel* const row = port.device_row(y);
            for (int h = part.left; h < part.right; ++h) {
                const uint8_t value = values[h - rect.left];
                if (value == 0) continue;
                const MapInk& ink = inks[value - 1];
                const Pixel pixel = (ink.pattern[v % 8] & (0x80 >> (h % 8)) ? ink.fore : ink.back) | mask_bits;
                std::fill_n(row + h * scale, scale, pixel);
            }
        }
    });
}

}  // namespace velloro

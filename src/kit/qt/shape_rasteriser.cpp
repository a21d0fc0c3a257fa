// The shapes and the text of PICT pictures. Shapes have hard edges, as their pen patterns and transfer modes expect.
#include <QPainter>
#include <QPainterPath>

#include "base/picture.h"
#include "kit/drawing.h"
#include "kit/qt/convert.h"

namespace velloro {
namespace {

using Kind = PictureShape::Kind;

// Returns one byte for each pixel of the area, row after row without gaps, and 255 where the
// drawing is solid. If the image cannot be made, as for an empty area, the buffer is returned
// without any drawing in it.
template <class Draw>
Bytes coverage_of(const Rect& area, Draw draw) {
    QImage image(area.width(), area.height(), QImage::Format_Alpha8);
    Bytes coverage(area.area());
    if (image.isNull()) return coverage;
    image.fill(0);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // Lets draw use the picture's own coordinates: with the area's left at 100, a point at 103
        // falls in column 3.
        painter.translate(-area.left, -area.top);
        draw(painter);
    }
    for (int y = 0; y < area.height(); ++y) {
        // Copied by rows because QImage pads them to four bytes: a row 5 wide takes 8 there and 5
        // in the result.
        std::copy_n(image.constScanLine(y), area.width(), &coverage[static_cast<size_t>(y) * area.width()]);
    }
    return coverage;
}

// The shape, drawn in by so much on every side.
QPainterPath inset_figure(const PictureShape& shape, Point inset) {
    QPainterPath path;
    // An inset that uses up the whole shape gives an empty path, which draw_shape relies on for
    // thick pens.
    if (shape.rect.inset(inset.h, inset.v).empty()) return path;
    const QRectF rect = to_qt(shape.rect.inset(inset.h, inset.v));
    if (shape.kind == Kind::rectangle) {
        path.addRect(rect);
    } else if (shape.kind == Kind::round_rectangle) {
        // The corner holds whole diameters. A corner 16 wide has a radius of 8 at the outer edge
        // and 6 inside a pen 2 wide, and never less than 0.
        path.addRoundedRect(rect, std::max(shape.corner.h / 2.0 - inset.h, 0.0),
                            std::max(shape.corner.v / 2.0 - inset.v, 0.0));
    } else if (shape.kind == Kind::oval) {
        path.addEllipse(rect);
    } else {
        // Qt's angles run anticlockwise from the right.
        path.moveTo(rect.center());
        // The shape's angles run clockwise from the top. A start of 0 becomes 90, the top for Qt,
        // and an arc of 90 becomes -90, which ends at the right. More than a full turn is cut to
        // one.
        path.arcTo(rect, 90 - shape.start_angle % 360, -std::clamp(shape.arc_angle, -360, 360));
    }
    return path;
}

// What a rectangular pen sweeps on its way between two points.
QPolygonF pen_stroke(Point from, Point to, Point pen) {
    // With the points in order from left to right, only a falling and a rising stroke are left to
    // tell apart.
    if (from.h > to.h) std::swap(from, to);
    const QRectF a(from.h, from.v, pen.h, pen.v), b(to.h, to.v, pen.h, pen.v);
    if (from.v <= to.v) {
        // The outline takes in six of the eight corners; the two left out lie inside. From (0,0)
        // to (10,5) with a pen of 2 by 2 it is (0,0), (2,0), (12,5), (12,7), (10,7), (0,2).
        return QList{a.topLeft(), a.topRight(), b.topRight(), b.bottomRight(), b.bottomLeft(), a.bottomLeft()};
    }
    return QList{a.topLeft(), b.topLeft(), b.topRight(), b.bottomRight(), a.bottomRight(), a.bottomLeft()};
}

void draw_shape(QPainter& painter, const PictureShape& shape) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (shape.kind != Kind::polygon && shape.kind != Kind::line) {
        QPainterPath path = inset_figure(shape, {});
        // A path is filled by the odd-even rule, so the inner figure becomes a hole and the pen's
        // width is left as a frame. If the pen is too thick for a hole, the shape comes out solid.
        if (shape.outline) path.addPath(inset_figure(shape, shape.pen_size));
        return painter.drawPath(path);
    }
    QPolygon points;
    for (const Point point : shape.points) points.append(to_qt(point));
    if (!shape.outline) return painter.drawPolygon(points);
    if (shape.pen_size == Point{1, 1}) {
        // A pen of width 0 draws lines one pixel wide.
        painter.setPen(QPen(Qt::black, 0));
        return painter.drawPolyline(points);
    }
    // Starting at 1 also covers a shape without points, where size() - 1 would wrap around.
    for (size_t i = 1; i < shape.points.size(); ++i) {
        painter.drawPolygon(pen_stroke(shape.points[i - 1], shape.points[i], shape.pen_size));
    }
}

class QtRasteriser : public ShapeRasteriser {
public:
    Bytes cover(const PictureShape& shape, const Rect& area) override {
        return coverage_of(area, [&](QPainter& painter) { draw_shape(painter, shape); });
    }

    Bytes cover(const PictureText& text, const Rect& area) override {
        QFont font;
        // Without a name, the application's font is used.
        if (!text.font_name.empty()) font.setFamily(qt_text(text.font_name));
        font.setPixelSize(text.size);
        font.setBold(text.bold);
        font.setItalic(text.italic);
        font.setUnderline(text.underline);
        return coverage_of(area, [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(to_qt(text.position), qt_text(text.text));
        });
    }
};

}  // namespace

ShapeRasteriser& shape_rasteriser() {
    static QtRasteriser rasteriser;
    return rasteriser;
}

}  // namespace velloro

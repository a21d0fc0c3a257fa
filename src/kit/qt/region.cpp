/*
 * Keeps the area of a region in a QRegion behind a shared pointer. No function here alters a shape
 * once it is made: each operation builds a new one and leaves its operands as they were. A region
 * without a shape behaves as an empty one, because the methods read it through shape().
 */
#include "kit/region.h"

#include <QPolygon>
#include <QRegion>

#include "kit/qt/convert.h"

namespace velloro {

struct Region::Shape {
    QRegion area;
};

Region::Region(Shape shape) : shape_(std::make_shared<Shape>(std::move(shape))) {}

Region::Region(const Rect& rect) : Region(Shape{rect.empty() ? QRegion() : QRegion(to_qt(rect))}) {}

Region Region::polygon(std::span<const Point> corners) {
    QPolygon outline;
    for (const Point corner : corners) outline << to_qt(corner);
    // QRegion fills by the odd-even rule, so a part that the outline winds around twice is left
    // out.
    return Region(Shape{QRegion(outline)});
}

const Region::Shape& Region::shape() const {
    // Stands in for a missing shape, and is shared by the regions that have none.
    static const Shape nothing;
    return shape_ ? *shape_ : nothing;
}

bool Region::empty() const { return shape().area.isEmpty(); }
Rect Region::bounds() const { return from_qt(shape().area.boundingRect()); }
bool Region::contains(Point point) const { return shape().area.contains(to_qt(point)); }
bool Region::touches(const Rect& rect) const { return !rect.empty() && shape().area.intersects(to_qt(rect)); }

std::vector<Rect> Region::rects() const {
    std::vector<Rect> rects;
    // The rectangles of a QRegion do not overlap, so drawing once in each touches no pixel twice.
    for (const QRect& rect : shape().area) rects.push_back(from_qt(rect));
    return rects;
}

Region Region::unite(const Region& other) const { return Region(Shape{shape().area | other.shape().area}); }
Region Region::intersect(const Region& other) const { return Region(Shape{shape().area & other.shape().area}); }
Region Region::subtract(const Region& other) const { return Region(Shape{shape().area - other.shape().area}); }
Region Region::offset(Point by) const { return Region(Shape{shape().area.translated(to_qt(by))}); }

}  // namespace velloro

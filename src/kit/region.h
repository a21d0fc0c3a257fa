// An area of any shape, made of whole pixels.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace velloro {

// A value that is cheap to copy. Its methods stand for RectRgn, UnionRgn, SectRgn, DiffRgn and their like.
class Region {
public:
    Region() = default;
    Region(const Rect& rect);
    static Region polygon(std::span<const Point> corners);  // filled by the even-odd rule

    bool empty() const;
    Rect bounds() const;
    std::vector<Rect> rects() const;  // they do not overlap, and run from the top down
    bool contains(Point point) const;
    bool touches(const Rect& rect) const;

    [[nodiscard]] Region unite(const Region& other) const;
    [[nodiscard]] Region intersect(const Region& other) const;
    [[nodiscard]] Region subtract(const Region& other) const;
    [[nodiscard]] Region offset(Point by) const;

private:
    struct Shape;
    explicit Region(Shape shape);
    const Shape& shape() const;

    std::shared_ptr<const Shape> shape_;
};

}  // namespace velloro

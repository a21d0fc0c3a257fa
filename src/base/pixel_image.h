// Pictures small enough to lie in plain memory: previews, icons, bands. Documents lie in tiles instead.
#pragma once

#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/pixel.h"

namespace velloro {

// A view of pixels that someone else owns. The first of them has the coordinates of the top left of `bounds`.
struct PixMap {
    const Pixel* base = nullptr;
    int row_pixels = 0;
    Rect bounds;

    std::span<const Pixel> row(int v) const {
        return {base + static_cast<ptrdiff_t>(v - bounds.top) * row_pixels, static_cast<size_t>(bounds.width())};
    }
};

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Pixel fill = 0)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return Rect::of_size(width_, height_); }
    bool empty() const { return pixels_.empty(); }

    std::span<Pixel> pixels() { return pixels_; }
    std::span<const Pixel> pixels() const { return pixels_; }
    std::span<Pixel> row(int y) { return pixels().subspan(static_cast<size_t>(y) * width_, width_); }
    std::span<const Pixel> row(int y) const { return pixels().subspan(static_cast<size_t>(y) * width_, width_); }
    Pixel& at(int x, int y) { return row(y)[x]; }
    Pixel at(int x, int y) const { return row(y)[x]; }

    PixMap pixmap() const { return {pixels_.data(), width_, bounds()}; }

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace velloro

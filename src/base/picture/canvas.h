// Where a picture is drawn: the mapping of its coordinates, the clip, and laying down ink.
#pragma once

#include "base/picture/raster.h"

namespace velloro {

// The low bits of a transfer mode. Patterns, text and bitmaps share them.
enum class Transfer { copy, paint, invert, erase };

struct PicturePattern {
    std::array<uint8_t, 8> bits{};  // set bits take the foreground colour
    PixelImage colours;             // when it is not empty, it takes the place of the bits

    static PicturePattern solid() { return {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}; }
};

struct PictureInk {
    int mode = 0;  // a transfer mode
    Pixel fore = black_pixel;
    Pixel back = white_pixel;
};

// A part of the destination. Without bytes it is the whole of its area.
struct Coverage {
    Rect area;
    Bytes bytes;

    int at(int x, int y) const {
        if (!area.contains(Point{y, x})) return 0;
        return bytes.empty() ? 255 : bytes[static_cast<size_t>(y - area.top) * area.width() + (x - area.left)];
    }
};

class PictureCanvas {
public:
    PictureCanvas(PixelImage& image, Point origin, const Rect& destination);

    // The rectangle of the picture that fills the destination; never empty.
    void set_frame(const Rect& frame) { frame_ = frame; }
    void move_origin(Point by);

    // From the picture's coordinates to the destination's.
    Point map(Point p) const;
    Rect map(const Rect& r) const;
    Point map_size(Point size) const;  // what was not 0 stays above 0

    // `region` is the stored record after its size.
    void set_clip(ByteSpan region);
    const Rect& clip_area() const { return clip_.area; }
    Coverage cover_region(ByteSpan region, const Rect& within) const;
    Coverage cover_region_frame(ByteSpan region, Point pen_size) const;

    void paint(const Coverage& coverage, const PicturePattern& pattern, const PictureInk& ink);

    // Draws the raster's current row, number y, where it falls when `from` is scaled to `to`.
    void draw_raster_row(PictureRaster& raster, int y, const Rect& from, const Rect& to, const Coverage& mask,
                         const PictureInk& ink);

private:
    Pixel& pixel(int x, int y) { return image_.at(x - area_.left, y - area_.top); }

    PixelImage& image_;
    Rect area_;  // of the image
    Rect destination_;
    Rect frame_;
    Coverage clip_;
};

}  // namespace velloro

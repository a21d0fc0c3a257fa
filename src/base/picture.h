// Pictures in the PICT format, versions 1 and 2: picture files, thumbnails and brush icons.
// The bytes begin with the size word and the frame, so without the 512 bytes that lead a file.
#pragma once

#include <functional>
#include <optional>

#include "base/bytes.h"
#include "base/pixel_image.h"

namespace velloro {

// Nothing when the bytes are too few to hold a frame. The frame may be empty.
std::optional<Rect> picture_frame(ByteSpan picture);

// What the first 40 bytes say of the picture's pixels.
struct PictureHeader {
    static constexpr size_t size = 40;

    Rect bounds;           // the frame, or the source rectangle of an extended version 2 header
    Fixed resolution = 0;  // in dots per inch
};
std::optional<PictureHeader> read_picture_header(ByteSpan picture);

struct PictureShape {
    enum class Kind { rectangle, round_rectangle, oval, arc, polygon, line };

    Kind kind = Kind::rectangle;
    bool outline = false;  // drawn with the pen, inside `rect`; lines and polygons hang below and to the right
    Point pen_size{1, 1};
    Rect rect;            // of all but polygons and lines
    Point corner;         // the diameters of a round rectangle's corners
    int start_angle = 0;  // of an arc: degrees clockwise from the top
    int arc_angle = 0;
    std::vector<Point> points;  // of a polygon or a line
};

struct PictureText {
    std::string text;
    Point position;         // the left end of the baseline
    std::string font_name;  // empty for the system's font
    int size = 12;          // in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Turns shapes and text into pixels. All coordinates are those of the destination.
class ShapeRasteriser {
public:
    virtual ~ShapeRasteriser() = default;

    // Both give a byte for each pixel of `area`, row by row: 0 where the figure is not, 255 where it is.
    virtual Bytes cover(const PictureShape& shape, const Rect& area) = 0;
    virtual Bytes cover(const PictureText& text, const Rect& area) = 0;
};

// Draws the picture, its frame scaled to `destination`, over what `image` holds. The image's first pixel lies at
// `origin`, so a large picture can be drawn band by band. Pixels that are drawn get a mask byte of 0.
// Without a rasteriser, text and shapes other than filled rectangles and regions are left out.
// Damaged or truncated data ends the drawing, and the result is false.
bool draw_picture(ByteSpan picture, const Rect& destination, PixelImage& image, Point origin = {},
                  ShapeRasteriser* rasteriser = nullptr);

// The same for a picture that is not in memory. The procedure fills its argument with the next bytes, or says false.
using PictureDataProc = std::function<bool(std::span<uint8_t>)>;
bool draw_picture(const PictureDataProc& data, const Rect& destination, PixelImage& image, Point origin,
                  ShapeRasteriser* rasteriser);

// The picture on white at the size of its frame. Empty when the frame is, or has more than max_pixels.
PixelImage decode_picture(ByteSpan picture, ShapeRasteriser* rasteriser = nullptr, int64_t max_pixels = 1 << 24);

// A version 2 picture of the pixels' colours, its frame at the origin. At most 4095 pixels wide.
Bytes encode_picture(const PixMap& pixels);

}  // namespace velloro

// Drawing into the current port: figures, text, pixels and pictures.
#pragma once

#include <string>
#include <string_view>

#include "base/interface_resources.h"
#include "kit/ports.h"

namespace velloro {

inline constexpr Pattern black_pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr Pattern white_pattern{};
inline constexpr Pattern grey_pattern{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

enum class TransferMode {
    copy,     // set bits of the pattern take the foreground colour, clear bits the background colour
    pat_xor,  // set bits invert the pixel, so drawing twice leaves no trace
};

// A window starts with black on Theme::panel. Mask bytes do not count.
void RGBForeColor(Pixel colour);
void RGBBackColor(Pixel colour);

void PenNormal();  // one pixel, black_pattern, copy
void PenMode(TransferMode mode);
void PenPat(const Pattern& pattern);
void PenSize(int width, int height);

// The pen hangs below and to the right of its position. A line includes both of its ends.
void MoveTo(int h, int v);
void LineTo(int h, int v);
inline void MoveTo(Point point) { MoveTo(point.h, point.v); }
inline void LineTo(Point point) { LineTo(point.h, point.v); }

// Frames lie inside their figure. With a plain pen, curves and slopes of these figures get smooth edges.
void FrameRect(const Rect& rect);
void PaintRect(const Rect& rect);
void FillRect(const Rect& rect, const Pattern& pattern);
void EraseRect(const Rect& rect);
void InvertRect(const Rect& rect);
void FrameRoundRect(const Rect& rect, int corner_diameter);
void PaintRoundRect(const Rect& rect, int corner_diameter);
void FrameOval(const Rect& rect);
void PaintOval(const Rect& rect);
void PaintPoly(std::span<const Point> corners);
void FrameRgn(const Region& region);
void PaintRgn(const Region& region);

enum class Font { system = 0, application = 3, monospaced = 4 };

struct FontInfo {
    int ascent = 0;
    int descent = 0;
};

// A port starts with the system font at size 12.
void TextFont(Font font);
void TextSize(int size);
FontInfo GetFontInfo();
int StringWidth(std::string_view text);
void DrawString(std::string_view text);  // with the pen at the left end of the baseline; moves the pen on

// The text, or as much of its start as fits into the width together with an ellipsis.
std::string TruncString(std::string_view text, int width);

// One line, centred between the top and the bottom and shortened to fit. The background is left alone.
void draw_text_in_rect(std::string_view text, const Rect& rect, Alignment alignment = Alignment::left);

// Gives the current port a font for as long as it lives.
class FontScope {
public:
    FontScope(Font font, int size);
    FontScope(const FontScope&) = delete;
    ~FontScope();

private:
    GrafPtr port_;
    Font saved_font_;
    int saved_size_;
};

// Copies the colours of `from`, which is in the source's coordinates, stretching them to fill `to`. Enlarging repeats
// pixels, and shrinking averages them.
void CopyBits(const PixMap& source, const Rect& from, const Rect& to);
inline void CopyBits(const PixMap& source, const Rect& to) { CopyBits(source, source.bounds, to); }

// Copies the whole source as far as the mask lets it through: a byte for each pixel, 255 for all of it.
// On a scaled display the mask's slopes are smoothed.
void CopyMask(const PixMap& source, ByteSpan mask, Point top_left);

// How the pixels of one value of a map are painted, as in copy mode: set bits of the pattern take the first colour.
struct MapInk {
    Pattern pattern;
    Pixel fore = black_pixel;
    Pixel back = white_pixel;
};

// Paints the rectangle through a map of a byte for each of its pixels, row after row: a pixel whose byte is n takes
// inks[n - 1], and one whose byte is 0 is left alone. Repainting a figure in another pattern so costs the rectangle,
// however long it took to draw.
void paint_through_map(ByteSpan map, const Rect& rect, std::span<const MapInk> inks);

// Moves the pixels within the rectangle, and gives the area that they uncovered, which is left as it was.
// The part of a window's update region that lies in the rectangle moves with them.
Region ScrollRect(const Rect& rect, int dh, int dv);

// Stretches a picture, an SVG document or PICT data, over the rectangle. False when it is damaged.
bool DrawPicture(ByteSpan picture, const Rect& rect);
void DrawPicture(PictureId picture, const Rect& rect);

class ShapeRasteriser;
ShapeRasteriser& shape_rasteriser();  // for the shapes and text of base/picture.h

}  // namespace velloro

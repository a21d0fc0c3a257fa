// The inside of a port.
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

#include "kit/drawing.h"

namespace velloro {

struct Pen {
    Point position;
    Point size{1, 1};
    Pattern pattern = black_pattern;
    TransferMode mode = TransferMode::copy;
};

struct GrafPort {
    GrafPort(int width, int height, int scale, Pixel background);
    GrafPort(const GrafPort&) = delete;
    ~GrafPort();

    // Keeps the pixels that fit, unless the scale changes.
    void resize(int width, int height, int new_scale);
    void recompute_reach();

    Pixel* device_row(int y) { return reinterpret_cast<Pixel*>(image.scanLine(y)); }
    Rect to_device(const Rect& r) const { return {r.top * scale, r.left * scale, r.bottom * scale, r.right * scale}; }

    // Calls draw with each part of the rectangle that drawing can reach, and notes it as changed.
    template <class Draw>
    void for_each_part(const Rect& rect, Draw draw) {
        for (const Rect& reachable : reach) {
            const Rect part = rect.intersect(reachable);
            if (part.empty()) continue;
            draw(part);
            changed = changed.unite(part);
        }
    }

    QImage image;   // at the device's resolution, every top byte 255
    int scale = 1;  // pixels of the image to a logical pixel
    Rect bounds;
    Point origin;  // global
    Region clip = wide_open_rect;
    std::optional<Region> update_clip;
    std::vector<Rect> reach;  // what the bounds and both clips have in common
    Rect changed;             // since it was last put on the screen

    Pen pen;
    Pixel fore = black_pixel;
    Pixel back;
    Font font = Font::system;
    int font_size = 12;
};

// An empty port when there is no current one.
GrafPort& current_port();

// Paints with Qt into a rectangle of the current port, in logical pixels and within the clips.
class PortPainter : public QPainter {
public:
    explicit PortPainter(const Rect& area);
};

}  // namespace velloro

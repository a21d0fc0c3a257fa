/*
 * Keeps the set of living ports and which one is current, and turns drawing in logical rectangles
 * into pixels of a port's image. A port joins the set when it is constructed and leaves it when it
 * is destroyed, so that SetPort can turn away a pointer to a port that has gone. Both clips and
 * the bounds are folded into a list of reachable rectangles, which has to be recomputed after a
 * change to one of them and before the next drawing.
 */
#include <unordered_set>

#include "kit/qt/convert.h"
#include "kit/qt/port.h"

namespace velloro {
namespace {

struct Ports {
    std::unordered_set<const GrafPort*> alive;
    GrafPtr current = nullptr;
};

// Never destroyed, because ports in the program's static data may go after it.
Ports& ports() {
    static auto* const state = new Ports;
    return *state;
}

}  // namespace

GrafPort::GrafPort(int width, int height, int scale, Pixel background) : back(background) {
    resize(width, height, scale);
    ports().alive.insert(this);
}

// Without the reset, current_port() would hand out a dangling reference.
GrafPort::~GrafPort() {
    ports().alive.erase(this);
    if (ports().current == this) ports().current = nullptr;
}

void GrafPort::resize(int width, int height, int new_scale) {
    // A width or height of 0 still gets one pixel, since a QPainter cannot open an image without
    // any. The bounds keep the size that was asked for.
    QImage resized(std::max(width, 1) * new_scale, std::max(height, 1) * new_scale, QImage::Format_RGB32);
    // The fill comes before the old pixels, so that a port that grows shows its background in the
    // new part.
    resized.fill(qt_colour(back));
    if (new_scale == scale && !image.isNull() && !resized.isNull()) QPainter(&resized).drawImage(0, 0, image);
    image = std::move(resized);
    scale = new_scale;
    bounds = image.isNull() ? Rect{} : Rect::of_size(width, height);
    changed = bounds;
    recompute_reach();
}

// Without an update clip the bounds stand in for it, and intersecting with them again changes
// nothing.
void GrafPort::recompute_reach() { reach = clip.intersect(update_clip.value_or(bounds)).intersect(bounds).rects(); }

GrafPort& current_port() {
    static auto* const nowhere = new GrafPort(0, 0, 1, white_pixel);
    return ports().current ? *ports().current : *nowhere;
}

PortPainter::PortPainter(const Rect& area) : QPainter(&current_port().image) {
    GrafPort& port = current_port();
    QRegion reachable;
    port.for_each_part(area, [&](const Rect& part) { reachable += to_qt(part); });
    // The scale is set before the clip, so the clip region is in logical pixels too: at scale 2, a
    // part 10 wide lets through 20 pixels of the image.
    scale(port.scale, port.scale);
    setClipRegion(reachable);
}

GrafPtr GetPort() { return ports().current; }
// The lookup compares addresses and does not read the port, so a stale pointer may be passed. Null
// is not in the set and leaves no port current.
void SetPort(GrafPtr port) { ports().current = ports().alive.contains(port) ? port : nullptr; }
void SetPort(WindowPtr window) { SetPort(port_of(window)); }

Point LocalToGlobal(Point local) { return local + current_port().origin; }
Point GlobalToLocal(Point global) { return global - current_port().origin; }

void ClipRect(const Rect& rect) { SetClip(rect); }
Region GetClip() { return current_port().clip; }

void SetClip(const Region& region) {
    current_port().clip = region;
    current_port().recompute_reach();
}

OffscreenPort::OffscreenPort(int width, int height)
    : port_(std::make_unique<GrafPort>(width, height, 1, white_pixel)) {}

OffscreenPort::OffscreenPort(const PixelImage& contents) : OffscreenPort(contents.width(), contents.height()) {
    const PortScope scope(port());
    CopyBits(contents.pixmap(), contents.bounds());
}

OffscreenPort::~OffscreenPort() = default;

// The image has at least one pixel even for an empty port, so the bounds decide.
PixelImage OffscreenPort::image() const { return port_->bounds.empty() ? PixelImage() : from_qt(port_->image); }

}  // namespace velloro

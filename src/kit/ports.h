// Ports: the things that are drawn into. Each keeps its pixels, its pen, its font, its colours and its clip.
// Local coordinates start at a port's top left; global ones at the top left of the desk, below the menu bar.
#pragma once

#include <memory>

#include "base/pixel_image.h"
#include "kit/region.h"

namespace velloro {

struct GrafPort;
struct Window;
using GrafPtr = GrafPort*;
using WindowPtr = Window*;

GrafPtr port_of(WindowPtr window);

// Without a current port, as after its window has gone, drawing does nothing.
GrafPtr GetPort();
void SetPort(GrafPtr port);
void SetPort(WindowPtr window);

// Makes the port that was current before it current again.
class PortScope {
public:
    PortScope() = default;
    explicit PortScope(GrafPtr port) { SetPort(port); }
    explicit PortScope(WindowPtr window) { SetPort(window); }
    PortScope(const PortScope&) = delete;
    ~PortScope() { SetPort(saved_); }

private:
    GrafPtr saved_ = GetPort();
};

Point LocalToGlobal(Point local);
Point GlobalToLocal(Point global);

inline constexpr Rect wide_open_rect{-16000, -16000, 16000, 16000};

void ClipRect(const Rect& rect);
void SetClip(const Region& region);
Region GetClip();

// Narrows the current port's clip for as long as it lives.
class ClipScope {
public:
    explicit ClipScope(const Region& region) { SetClip(saved_.intersect(region)); }
    ClipScope(const ClipScope&) = delete;
    ~ClipScope() {
        const PortScope scope(port_);
        SetClip(saved_);
    }

private:
    GrafPtr port_ = GetPort();
    Region saved_ = GetClip();
};

// A port that is not on the screen. Its background is white.
class OffscreenPort {
public:
    OffscreenPort(int width, int height);
    explicit OffscreenPort(const PixelImage& contents);
    ~OffscreenPort();

    GrafPtr port() const { return port_.get(); }
    PixelImage image() const;  // with mask bytes of 0

private:
    std::unique_ptr<GrafPort> port_;
};

}  // namespace velloro

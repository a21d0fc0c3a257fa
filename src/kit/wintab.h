// The part of the Wintab tablet interface that the driver uses. On the desktop it is fed by the kit's own input.
#pragma once

#include <cstdint>
#include <optional>

#include "base/clock.h"
#include "base/geometry.h"

namespace velloro {

struct LogContext {
    int packet_rate = 0;  // a second
    unsigned options = 0;
    unsigned packet_data = 0;
    unsigned packet_mode = 0;
    unsigned move_mask = 0;
    unsigned button_down_mask = 0;
    unsigned button_up_mask = 0;
    bool system_mode = false;
    Point input_extent;  // in tablet units, whose y grows upwards
    Point output_origin;
    Point output_extent;  // a negative one turns its axis round
    Rect system_rect;     // the global coordinates that the tablet covers
};

struct WintabPacket {
    bool outside_context = false;
    bool from_mouse = false;  // no pen is near: x and y are global, and there is no pressure
    uint32_t buttons = 0;
    int32_t x = 0;
    int32_t y = 0;
    int pressure = 0;
    Tick time = 0;
    uint16_t time_fraction = 0;  // of the tick, in 65536ths
};

struct WintabInfo {
    LogContext default_context;
    int packet_rate = 0;
    int max_pressure = 0;
};

// It has room for one context. The queue starts with the press that the program is following.
class Wintab {
public:
    virtual ~Wintab() = default;

    virtual std::optional<WintabInfo> WTInfo() = 0;
    virtual bool WTOpen(const LogContext& context) = 0;
    virtual LogContext WTGet() = 0;
    virtual std::optional<WintabPacket> WTPacketsGet() = 0;

    // A queue without a limit, which gets only what happens in the frame, needs none of these.
    virtual int WTQueueSizeGet() { return INT32_MAX; }
    virtual bool WTQueueSizeSet(int /*packets*/) { return true; }
    virtual void WTEnable(bool /*enabled*/) {}
    virtual void WTOverlap() {}
    virtual void WTClose() {}
};

// The desktop's, whether or not a pen is plugged in yet, unless another has been put in its place. May be null.
Wintab*& installed_wintab();

}  // namespace velloro

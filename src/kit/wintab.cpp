/*
 * Feeds Wintab's calls from the kit's own pointer samples. WTInfo works out a context from the
 * size of the screens, the caller adapts it and gives it to WTOpen, and WTPacketsGet then turns
 * pen samples into that context's tablet units. Mouse samples pass through as whole global pixels,
 * without pressure.
 */
#include "kit/wintab.h"

#include <cmath>

#include "kit/pointer_samples.h"
#include "kit/session.h"

namespace velloro {
namespace {

constexpr int max_pressure = 1023;
constexpr int nominal_packet_rate = 200;

// Positions are kept in 16 bits. The tablet covers the largest desk and this margin, in the finest steps that fit.
constexpr int tablet_extent = 32760;
constexpr int finest_steps_per_pixel = 8;
constexpr int margin = 256;

class DesktopWintab : public Wintab {
public:
    std::optional<WintabInfo> WTInfo() override {
        const Rect screens = screen_facts().all_screens;
        const int needed = std::max(screens.width(), screens.height()) + 2 * margin;
        // Screens 1920 wide need 2432 pixels, and 32760 / 8 = 4095 covers them. At 5120 the need
        // is 5632, so the steps are halved to 4, which covers 8190.
        int steps = finest_steps_per_pixel;
        while (steps > 1 && tablet_extent / steps < needed) steps /= 2;

        LogContext context;
        context.input_extent = context.output_extent = {tablet_extent, tablet_extent};
        context.system_rect = Rect::at(-margin, -margin, tablet_extent / steps, tablet_extent / steps);
        return WintabInfo{context, nominal_packet_rate, max_pressure};
    }

    bool WTOpen(const LogContext& context) override {
        context_ = context;
        return true;
    }

    LogContext WTGet() override { return context_; }

    std::optional<WintabPacket> WTPacketsGet() override {
        const std::optional<PointerSample> sample = take_pointer_sample();
        if (!sample) return {};
        WintabPacket packet{.from_mouse = !sample->from_pen,
                            .buttons = 1,
                            .time = sample->time,
                            .time_fraction = sample->time_fraction};
        if (packet.from_mouse) {
            packet.x = sample->pixel().h;
            packet.y = sample->pixel().v;
            return packet;
        }
        // The width and height are divisors below, so a context with a filled system_rect has to
        // be open before pen samples come.
        const Rect& area = context_.system_rect;
        packet.x =
            context_.output_origin.h + to_output((sample->x - area.left) / area.width(), context_.output_extent.h);
        // Measured from the bottom, because tablet units grow upwards.
        packet.y =
            context_.output_origin.v + to_output((area.bottom - sample->y) / area.height(), context_.output_extent.v);
        packet.pressure = static_cast<int>(std::lround(sample->pressure * max_pressure));
        return packet;
    }

private:
    // `share` is how far along the tablet's axis.
    static int to_output(double share, int extent) {
        // A pen beyond the area stays at its edge. With an extent of -32760, a share of 0.25 gives
        // -0.75 * -32760 = 24570, and a share of 1 gives 0.
        share = std::clamp(share, 0.0, 1.0);
        return static_cast<int>(std::lround(extent < 0 ? (share - 1) * extent : share * extent));
    }

    LogContext context_;
};

}  // namespace

Wintab*& installed_wintab() {
    static DesktopWintab desktop;
    static Wintab* installed = &desktop;
    return installed;
}

}  // namespace velloro

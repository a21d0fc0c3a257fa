// A pen behind Wintab.
#include "kit/wintab.h"
#include "tablet/source.h"

namespace velloro {
namespace {

constexpr int highest_packet_rate = 100;
constexpr int seconds_queued = 7;
constexpr int queue_size_step = 10;
constexpr unsigned system_cursor_option = 1;
constexpr unsigned packet_fields = 0x15C2;  // status, buttons, x, y, normal pressure and orientation
constexpr unsigned tip_button = 1;

LogContext make_context(const WintabInfo& info) {
    LogContext context = info.default_context;
    // The desktop's 200 comes down to 100. The lower limit of 1 matters too, as enlarge_queue
    // divides by the rate.
    context.packet_rate = std::clamp(info.packet_rate, 1, highest_packet_rate);
    context.options = system_cursor_option;
    // In Wintab the move mask names the fields whose change makes a packet; here that is every
    // field asked for.
    context.packet_data = context.move_mask = packet_fields;
    context.packet_mode = 0;
    context.button_down_mask = tip_button;
    context.button_up_mask = 0;
    context.system_mode = false;
    context.output_origin = {};
    // The negative extent makes the tablet count that axis from its other end.
    context.output_extent = {-context.input_extent.v, context.input_extent.h};
    return context;
}

// Wants room for seven seconds of packets. At 100 a second, a queue of 128 holds one whole second,
// so 700 is asked for, then 690, 680 and so on until a size is taken or 0 is reached.
void enlarge_queue(Wintab& wintab, int packet_rate) {
    if (wintab.WTQueueSizeGet() / packet_rate >= seconds_queued) return;
    int size = packet_rate * seconds_queued;
    while (size > 0 && !wintab.WTQueueSizeSet(size)) size -= queue_size_step;
}

class WintabSource : public TabletSource {
public:
    WintabSource(TabletRecord& record, Wintab& wintab, int max_pressure) : TabletSource(record), wintab_(wintab) {
        // Read back from the tablet, so the record describes the context as it was opened, not as
        // it was requested.
        const LogContext context = wintab.WTGet();
        record.tablet_rect = Rect::spanning({}, context.input_extent);
        record.screen_rect = context.system_rect;
        // A maximum of 1023 gives 1024 levels, 0 to 1023. A maximum of 1 or less counts as no
        // pressure: with 0 levels, limit_pressure() gives 0.
        record.levels = max_pressure > 1 ? max_pressure + 1 : 0;
        record.status = TabletStatus::valid;
    }

    ~WintabSource() override { wintab_.WTClose(); }

    bool read_sample() override {
        const std::optional<WintabPacket> packet = wintab_.WTPacketsGet();
        if (!packet) return false;
        record.status = packet->outside_context ? TabletStatus::no_pen
                        : packet->from_mouse    ? valid_screen_status
                                                : TabletStatus::valid;
        record.button = packet->buttons & tip_button;
        record.pressure = limit_pressure(packet->pressure, record.levels);
        record.counter = packet->time;
        record.counter_fraction = packet->time_fraction;
        record.x = packet->x;
        record.y = packet->y;
        return true;
    }

    // The queue is not emptied when sampling starts too: it holds the press, all that a pen held still reports.
    void stop_sampling() override {
        while (wintab_.WTPacketsGet()) {
        }
    }

    void suspend() override { wintab_.WTEnable(false); }

    void resume() override {
        wintab_.WTEnable(true);
        wintab_.WTOverlap();
    }

private:
    Wintab& wintab_;
};

}  // namespace

// Nothing is written to the record before the constructor, when the last step that can fail is
// past, so null leaves it alone.
std::unique_ptr<TabletSource> open_wintab_source(TabletRecord& record) {
    Wintab* const wintab = installed_wintab();
    const std::optional<WintabInfo> info = wintab ? wintab->WTInfo() : std::nullopt;
    if (!info) return nullptr;
    const LogContext context = make_context(*info);
    if (!wintab->WTOpen(context)) return nullptr;
    enlarge_queue(*wintab, context.packet_rate);
    return std::make_unique<WintabSource>(record, *wintab, info->max_pressure);
}

}  // namespace velloro

/*
 * Queues pen or mouse samples from a vertical-blanking task and hands them out as stroke points.
 * The task stores raw readings in tablet or global units, and they are converted when they are
 * popped, which keeps the interrupt short. `enabled` says whether samples are taken and
 * `installed` whether the task is in place, so collecting can end while the queue is still being
 * emptied. All of it shares the one pen_spool, so a single drag can be spooled at a time.
 */
#include "app/brush/pen_spool.h"

#include <deque>
#include <utility>

#include "kit/devices.h"
#include "tablet/tablet.h"

namespace velloro {
namespace {

constexpr size_t most_queued_samples = 499;  // later ones are dropped
constexpr Tick longest_wait = 20;

struct PenSample {
    bool in_tablet_units = false;  // otherwise global, and without pressure
    int x = 0;
    int y = 0;
    Tick time = 0;
    int pressure = 0;
    int tilt_x = 0;
    int tilt_y = 0;
    uint16_t time_fraction = 0;  // of the tick, in 65536ths
};

struct PenSpool {
    std::deque<PenSample> samples;
    bool enabled = false;
    bool installed = false;
    VBLTask spool_task;
    std::vector<Fixed> pressure_table;
};

PenSpool pen_spool;

std::optional<PenSample> read_pen() {
    if (!tablet_state().tablet_present) {
        // Stored as global, since the port may be another one by the time the sample is popped.
        const Point mouse = LocalToGlobal(GetMouse());
        return PenSample{false, mouse.h, mouse.v, TickCount()};
    }
    const TabletRecord& record = *tablet_state().tablet_record;
    // A reading that is not valid is skipped and leaves no gap in the queue.
    if ((record.status & TabletStatus::validity_bits) != TabletStatus::valid) return std::nullopt;
    const bool in_tablet_units = (record.status & TabletStatus::screen_coordinates) == 0;
    return PenSample{.in_tablet_units = in_tablet_units,
                     .x = record.x,
                     .y = record.y,
                     .time = record.counter,
                     .pressure = record.pressure,
                     .time_fraction = record.counter_fraction};
}

void SPOOL_INTERRUPT() {
    // A vertical-blanking task runs again only if it sets its count anew. This comes before the
    // early return, or a full queue would end the spooling for good.
    pen_spool.spool_task.vblCount = 1;
    if (!pen_spool.enabled || pen_spool.samples.size() == most_queued_samples) return;
    if (const std::optional<PenSample> sample = read_pen()) pen_spool.samples.push_back(*sample);
}

Fixed tablet_to_screen(int value, int tablet_start, int tablet_size, int screen_start, int screen_size) {
    // Multiplied before dividing, to keep fractions of a pixel, and in 64 bits: 5000 of 10000
    // units across 640 pixels gives 320.0, but passes through 5000 * 640 * 65536, far beyond 32
    // bits.
    const int64_t scaled = (int64_t{value} - tablet_start) * screen_size * fixed_one;
    return add_saturated(divide_rounded(scaled, tablet_size), to_fixed(screen_start));
}

StrokePoint global_point(const PenSample& sample) {
    const uint32_t ticks = sample.time;
    // Mouse samples, and those of a tablet that reports screen coordinates, leave the pressure at
    // the default of StrokePoint.
    if (!sample.in_tablet_units) {
        return {
            .x = to_fixed(sample.x), .y = to_fixed(sample.y), .ticks = ticks, .tick_fraction = sample.time_fraction};
    }

    const Rect& tablet = tablet_state().tablet_record->tablet_rect;
    const Rect& screen = tablet_state().tablet_record->screen_rect;
    // Filled by start_pen_spool when a tablet is present, with at least two entries, which the
    // clamp below relies on. A pressure beyond the last level gets the last entry.
    const std::vector<Fixed>& pressures = pen_spool.pressure_table;
    const PenTilt tilt = tablet_state().tablet_has_tilt ? lookup_tilt(sample.tilt_x, sample.tilt_y) : PenTilt{};
    return {tablet_to_screen(sample.x, tablet.left, tablet.width(), screen.left, screen.width()),
            tablet_to_screen(sample.y, tablet.top, tablet.height(), screen.top, screen.height()),
            ticks,
            pressures[std::clamp<ptrdiff_t>(sample.pressure, 0, std::ssize(pressures) - 1)],
            tilt.tilt,
            tilt.bearing,
            sample.time_fraction};
}

}  // namespace

PressureResponse& pressure_response() {
    static PressureResponse response;
    return response;
}

void start_pen_spool() {
    // Keeps the same task from being installed twice, and clears samples left from an earlier
    // drag.
    stop_pen_spool();
    pen_spool.enabled = pen_spool.installed = true;
    pen_spool.spool_task = {SPOOL_INTERRUPT};
    VInstall(pen_spool.spool_task);

    // After the installing, at which a driver may change its number of levels.
    if (!tablet_state().tablet_present) return;
    const TabletRecord& record = *tablet_state().tablet_record;
    pen_spool.pressure_table = build_pressure_table(record.levels, record.threshold, pressure_response());
}

// Leaves the queue alone, so that the samples from before the release can still be popped.
void disable_pen_spool() { pen_spool.enabled = false; }

void stop_pen_spool() {
    // The exchange makes a second call harmless, as at the start of a drag or on quitting.
    if (std::exchange(pen_spool.installed, false)) VRemove(pen_spool.spool_task);
    pen_spool.samples.clear();
}

void wait_pen_sample() {
    ROZ_VBL_Interrupt();
    // The limit keeps a pen that gives no valid reading from holding up the press for ever.
    for (Tick waited = 0; is_pen_spool_empty() && waited < longest_wait; ++waited) {
        Delay(1);
        ROZ_VBL_Interrupt();
    }
}

bool is_pen_spool_empty() { return pen_spool.samples.empty(); }

std::optional<StrokePoint> pop_pen_sample() {
    if (is_pen_spool_empty()) return std::nullopt;
    const StrokePoint point = global_point(pen_spool.samples.front());
    pen_spool.samples.pop_front();
    // Where the global origin lies in the port is the shift to add: with the port's corner at
    // (100, 50) it is (-100, -50), and a sample at (130, 90) lands on (30, 40). Shifting in Fixed
    // keeps the fractions that a Point would lose.
    const Point origin = GlobalToLocal({});
    return point.moved_to(moved_by(point.position(), to_fixed(origin.h), to_fixed(origin.v)));
}

std::optional<StrokePoint> pump_and_pop_pen_sample() {
    ROZ_VBL_Interrupt();
    return pop_pen_sample();
}

StrokePoint start_pen_spool_at(const EventRecord& press) {
    start_pen_spool();
    wait_pen_sample();
    const uint32_t ticks = press.when;
    return pop_pen_sample().value_or(StrokePoint{to_fixed(press.where.h), to_fixed(press.where.v), ticks});
}

}  // namespace velloro

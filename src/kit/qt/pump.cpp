// Letting Qt work: taking in input, painting, and sleeping.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <chrono>

#include "kit/automation.h"
#include "kit/periodic_tasks.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"

namespace velloro {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds glance_interval{2};
constexpr int longest_sleep = 1000;

struct Pump {
    // While this is set, a wait polls the script once and does not sleep.
    InputScript* script = nullptr;
    Clock::time_point last_pumped;
    Clock::time_point last_presented;
    // When wait_out_interval last returned. The next interval counts from here, so work done in
    // between is part of it: after 20 ms of work, an interval of 50 waits for the remaining 30.
    Clock::time_point last_paced;
};
Pump pump_state;

Clock::duration frame_interval() {
    // A rate under 30 Hz, or one reported as 0, counts as 30 and gives 33333 microseconds; 60 Hz
    // gives 16666.
    return std::chrono::microseconds(static_cast<int>(1e6 / std::max(desk().frame->screen()->refreshRate(), 30.0)));
}

void run_deferred_actions() {
    // The list is taken out before it is run. An action that defers another adds it to the new
    // list, for the next pump, and does not disturb this loop.
    for (const auto& action : std::exchange(input().deferred, {})) action();
}

// Returns after the first thing that happens, at the latest at the deadline.
void pump(Clock::time_point deadline) {
    const Clock::time_point now = Clock::now();
    if (drawing_is_pending()) {
        const Clock::time_point next_frame = pump_state.last_presented + frame_interval();
        // Pending drawing cuts the sleep short at the next frame. If that frame is already due,
        // the deadline is no longer ahead and the pump does not sleep at all.
        deadline = std::min(deadline, next_frame);
        if (now >= next_frame) {
            present_drawing();
            pump_state.last_presented = now;
        }
    }
    if (deadline > now && input().deferred.empty()) {
        QTimer alarm;
        alarm.setTimerType(Qt::PreciseTimer);
        // WaitForMoreEvents has no time limit of its own, so the timer supplies the event that
        // ends it. Rounding up keeps it from waking just before the deadline: 0.4 ms left becomes
        // 1 ms.
        alarm.start(std::chrono::ceil<milliseconds>(deadline - now));
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        QApplication::processEvents();
    }
    // Outside an event loop run by exec(), processEvents leaves objects given to deleteLater()
    // waiting, so their events are sent here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pump_state.last_pumped = Clock::now();
    run_deferred_actions();
    hand_on_driver_samples();
}

void wait_until(Clock::time_point deadline, const std::function<bool()>& done) {
    // With a script, time does not pass by sleeping: one poll and one pump, and neither the
    // deadline nor done is looked at.
    if (pump_state.script) {
        pump_state.script->poll(true);
        return take_in_input();
    }
    // Pumps at least once, even if the deadline has passed or done would already be true.
    do pump(deadline);
    while (!done() && Clock::now() < deadline);
}

}  // namespace

void set_input_script(InputScript* script) { pump_state.script = script; }
InputScript* input_script() { return pump_state.script; }

void defer(std::function<void()> action) { input().deferred.push_back(std::move(action)); }

// The default time point lies in the past, so the pump handles what is waiting and does not sleep.
void take_in_input() { pump({}); }

void glance() {
    if (pump_state.script) pump_state.script->poll(false);
    // Cheap enough for a busy loop, as Qt gets its turn only when 2 ms have gone by since the last
    // pump.
    if (Clock::now() >= pump_state.last_pumped + glance_interval) take_in_input();
}

void wait_for(int duration, const std::function<bool()>& done) {
    wait_until(Clock::now() + milliseconds(duration), done);
}

void wait_out_interval(int interval, const std::function<bool()>& done) {
    wait_until(pump_state.last_paced + milliseconds(interval), done);
    pump_state.last_paced = Clock::now();
}

bool run_qt_dialog(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    end_press();
    while (dialog.isVisible()) {
        update_background_windows(nullptr);
        // Closing the dialog ends the wait early; otherwise the background windows get their
        // update about once a second.
        wait_for(longest_sleep, [&] { return !dialog.isVisible(); });
    }
    desk().frame->activateWindow();
    return dialog.result() == QDialog::Accepted;
}

}  // namespace velloro

// Giving out events. Input comes first, then activation, then updates.
#include <QApplication>

#include "kit/automation.h"
#include "kit/devices.h"
#include "kit/periodic_tasks.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"

namespace velloro {
namespace {

// The least time, in milliseconds, between two rounds of a loop that finds no input.
constexpr int tracking_interval = 4;
constexpr int dialog_interval = 33;

// Rounds up, so that a wait does not end short of its last tick: at 60 ticks to the second, 1 tick
// gives (1000 + 59) / 60 = 17 ms, not 16. The product is taken in 64 bits because a long sleep
// times 1000 can overflow an int.
int to_milliseconds(Tick ticks) { return static_cast<int>((int64_t{ticks} * 1000 + 59) / ticks_per_second); }

// No dialog carries out a choice from the menu bar: it waits in the queue until the last modal dialog has gone.
bool is_held_back(const EventRecord& event) { return event.menu_item.item != 0 && front_modal_window(); }

// Gives the end of the queue when nothing matches. An event held back is passed over but stays in
// its place, so later input can overtake it.
auto first_queued(EventMask mask) {
    return std::ranges::find_if(input().queue, [&](const QueuedEvent& e) {
        return (mask & mask_of(e.record.what)) && !is_held_back(e.record);
    });
}

// The release of the press that the program is following, when it has come.
const EventRecord* queued_release() {
    for (const QueuedEvent& event : input().queue) {
        // Compares press numbers because the queue may also hold the release of a later press that
        // the program has not taken yet.
        if (event.record.what == EventKind::mouse_up && event.press == input().taken_press) return &event.record;
    }
    return nullptr;
}

// However quick a drag was, whoever follows it gets to see where it ended.
bool release_is_unseen() {
    const EventRecord* release = queued_release();
    return release && release->where != input().seen_pointer;
}

// The second test fails once a newer press has begun: with press 4 taken and press 5 under way the
// button is down, yet press 4 is over.
bool press_lasts() { return input().button_down && input().taken_press == input().presses; }

WindowPtr window_to_update(bool offered) {
    for (const auto& window : desk().windows) {
        // A window in the midst of its update is passed over, so that drawing it does not bring up
        // another update for it.
        const bool due = window->shown && !window->invalid.empty() && window->update_depth == 0;
        if (due && window->update_offered == offered) return window.get();
    }
    return nullptr;
}

EventRecord window_event(EventKind kind, WindowPtr window, bool activating = false) {
    EventRecord event = make_event(kind);
    event.window = window;
    event.activating = activating;
    return event;
}

// An update that was offered and ignored comes again only with `stale`, so that it cannot keep a loop spinning.
std::optional<EventRecord> peek_event(EventMask mask, bool stale) {
    if (const auto queued = first_queued(mask); queued != input().queue.end()) return queued->record;
    // A change of front window takes two events. With A active and B in front, the first tells A
    // to deactivate, and taking it sets active_window to null; the next peek then finds no window
    // to leave and activates B.
    if ((mask & mask_of(EventKind::activate)) && input().active_window != FrontWindow()) {
        const WindowPtr leaving = input().active_window;
        return window_event(EventKind::activate, leaving ? leaving : FrontWindow(), !leaving);
    }
    if (mask & mask_of(EventKind::update)) {
        WindowPtr window = window_to_update(false);
        if (!window && stale) window = window_to_update(true);
        if (window) return window_event(EventKind::update, window);
    }
    return {};
}

// Needs a matching event in the queue. take_event has made sure of one by peeking with the same
// mask, so the same event is found again here.
void take_queued(EventMask mask) {
    InputState& state = input();
    const auto queued = first_queued(mask);
    if (queued->record.what == EventKind::mouse_down) {
        state.taken_press = queued->press;
        state.seen_pointer = queued->record.where;
        // Taking press 3 drops the samples of presses 1 and 2, which would otherwise block the
        // front of the queue for take_pointer_sample.
        std::erase_if(state.samples, [&](const QueuedSample& s) { return s.press < state.taken_press; });
    }
    state.queue.erase(queued);
}

// Updates and activations are not stored anywhere but worked out from the state of the windows, so
// taking one means changing that state; otherwise the next peek would give it again.
EventRecord take_event(EventMask mask) {
    const EventRecord event = peek_event(mask, true).value_or(make_event(EventKind::null));
    switch (event.what) {
    case EventKind::null: break;
    case EventKind::update: event.window->update_offered = true; break;
    case EventKind::activate: input().active_window = event.activating ? event.window : nullptr; break;
    // Leaves before seen_pointer is set below: a press has set it in take_queued, and a release or
    // key must not pass for a look at the pointer.
    default: take_queued(mask); return event;
    }
    input().seen_pointer = event.where;
    return event;
}

bool notice_is_due() { return !input().notices.empty() && !input().button_down && input().queue.empty(); }

// Returns at once when the program has something to do, and otherwise lets `wait` pass the time.
template <class Ready, class Wait>
void await(Ready ready, Wait wait) {
    // Comes before the first test, so that input already waiting counts and no wait is begun in
    // spite of it.
    take_in_input();
    if (ready()) {
        glance();
    } else {
        wait([&] { return ready(); });
    }
}

}  // namespace

InputState& input() {
    static InputState state;
    return state;
}

EventRecord make_event(EventKind kind) { return {kind, TickCount(), pointer_position(), input().keys.modifiers}; }
// The event gets press number 0, while real presses count from 1, so it is not taken for the
// release of a press being followed.
void post_event(const EventRecord& event) { input().queue.push_back({event}); }
void post_notice(const EventRecord& event) { input().notices.push_back(event); }

// Queued records and active_window hold plain pointers. Clearing them keeps a window that is going
// away from being sent its deactivation.
void forget_events_of(WindowPtr window) {
    std::erase_if(input().queue, [&](const QueuedEvent& event) { return event.record.window == window; });
    if (input().active_window == window) input().active_window = nullptr;
}

Point pointer_position() {
    const EventRecord* release = queued_release();
    return release ? release->where : input().pointer;
}

std::optional<PointerSample> take_pointer_sample() {
    auto& samples = input().samples;
    // Samples of a later press stay queued until that press is taken, so an empty result means
    // only that the current press has none at the moment.
    if (samples.empty() || samples.front().press != input().taken_press) return {};
    const PointerSample sample = samples.front().sample;
    samples.pop_front();
    return sample;
}

EventRecord WaitNextEvent(Tick sleep, const Region& mouse_region) {
    InputState& state = input();
    // A copy, since the test below compares the keys as they were on entry with the live state.
    const KeyMap keys = state.keys;
    follow_desk_size();
    const auto cursor_may_change = [&] {
        const bool keys_changed = keys.modifiers != state.keys.modifiers || keys.space != state.keys.space;
        return state.stirred && (sleep == 0 || keys_changed || !mouse_region.contains(state.pointer));
    };
    // Peeks without stale updates, so an ignored update does not cut the wait short; take_event
    // still gives it again afterwards. A resize ends the wait too, and the next call follows it on
    // entry.
    await([&] { return peek_event(every_event, false) || notice_is_due() || desk().resized || cursor_may_change(); },
          [&](const auto& ready) {
              sleep > 0 ? wait_for(to_milliseconds(sleep), ready) : wait_out_interval(tracking_interval, ready);
          });

    // A press at 10 released at 50 before the program looked first gives a null event at 50. That
    // marks the place as seen, so the next call can give the mouse_up.
    if (release_is_unseen()) {
        state.seen_pointer = pointer_position();
        return make_event(EventKind::null);
    }
    if (!peek_event(every_event, false) && notice_is_due()) {
        const EventRecord notice = std::move(state.notices.front());
        state.notices.pop_front();
        return notice;
    }
    // Must be worked out before stirred is cleared below, because cursor_may_change depends on it.
    const bool moved = cursor_may_change() && sleep > 0 && !state.button_down;
    EventRecord event = take_event(every_event);
    state.stirred = false;
    if (event.what == EventKind::null && moved) event.what = EventKind::mouse_moved;
    return event;
}

bool GetNextEvent(EventMask mask, EventRecord& event) {
    // Only a call for every event may pass time; a narrower mask just polls.
    if (mask == every_event) {
        await([] { return peek_event(every_event, false) || input().stirred; },
              [](const auto& ready) { wait_out_interval(dialog_interval, ready); });
        input().stirred = false;
    } else {
        glance();
    }
    event = take_event(mask);
    return event.what != EventKind::null;
}

bool EventAvail(EventMask mask, EventRecord* event) {
    glance();
    const std::optional<EventRecord> found = peek_event(mask, true);
    if (event) *event = found.value_or(make_event(EventKind::null));
    return found.has_value();
}

bool event_queued(const std::function<bool(const EventRecord&)>& wanted) {
    glance();
    return std::ranges::any_of(input().queue, wanted, &QueuedEvent::record);
}

void FlushEvents(EventMask mask) {
    // Input still on its way is taken in first, so that it is flushed as well. Updates and
    // activations are not in the queue and survive.
    take_in_input();
    std::erase_if(input().queue, [&](const QueuedEvent& event) { return mask & mask_of(event.record.what); });
}

bool StillDown() {
    if (press_lasts()) {
        wait_out_interval(tracking_interval, [] { return input().stirred || !press_lasts(); });
        input().stirred = false;
    } else {
        glance();
    }
    // Stays true for one more call when the release lies where the program has not looked. The
    // next line marks it as seen, so the call after that gives false.
    const bool down = press_lasts() || release_is_unseen();
    input().seen_pointer = pointer_position();
    return down;
}

Point GetMouse() {
    // During a press this is the point that StillDown last recorded, so it does not change between
    // two calls within one round of a tracking loop.
    const bool following = press_lasts() || queued_release();
    return GlobalToLocal(following ? input().seen_pointer : input().pointer);
}

KeyMap GetKeys() { return input().keys; }
Tick GetDblTime() { return QApplication::doubleClickInterval() * ticks_per_second / 1000; }

void Delay(Tick ticks) {
    // Without a script the condition never holds, so the full time passes. With one there is no
    // real waiting: a virtual clock is simply moved on.
    if (!input_script()) return wait_for(to_milliseconds(ticks), [] { return false; });
    if (clock_is_virtual()) advance_clock(ticks);
    glance();
}

void ROZ_VBL_Interrupt() {
    glance();
    run_periodic_tasks();
}

}  // namespace velloro

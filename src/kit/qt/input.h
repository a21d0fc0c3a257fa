// The state of the mouse and the keys, the queues, and the pump that fills them.
//
// Qt's handlers only ever write to this state. The program's code runs when the pump has come back out of Qt, so it
// may open dialogs, dispose of windows and throw.
#pragma once

#include <deque>

#include "kit/events.h"
#include "kit/pointer_samples.h"

class QDialog;
class QWindow;

namespace velloro {

struct QueuedEvent {
    EventRecord record;
    int press = 0;  // the number of the press that a mouse_down or mouse_up belongs to; 0 for a control's
};

struct QueuedSample {
    PointerSample sample;
    int press = 0;
};

struct InputState {
    std::deque<QueuedEvent> queue;    // mouse and keys
    std::deque<EventRecord> notices;  // for the main loop alone
    std::deque<QueuedSample> samples;
    std::vector<std::function<void()>> deferred;

    Point pointer;
    KeyMap keys;
    bool stirred = false;  // the pointer or the keys above changed since the program last waited

    bool button_down = false;
    int presses = 0;      // how many there have been
    int taken_press = 0;  // the last that the program took
    Point seen_pointer;   // where the program last saw the pointer during that press

    WindowPtr active_window = nullptr;  // as far as activate events have told
};
InputState& input();

// input_filter.cpp
void install_input_filter(QWindow& frame);

// Asks the window system. The frame does not hear of keys that went down before it existed, or while a menu was open.
void read_modifier_keys();
void end_press();  // when a dialog of Qt's takes the mouse away

// events.cpp
EventRecord make_event(EventKind kind);
void post_event(const EventRecord& event);
void post_notice(const EventRecord& event);
void forget_events_of(WindowPtr window);
Point pointer_position();  // global; it stays at a release until that is taken

// pump.cpp
void defer(std::function<void()> action);
void take_in_input();
void glance();  // a poll of a program that is busy
void wait_for(int milliseconds, const std::function<bool()>& done);
void wait_out_interval(int milliseconds, const std::function<bool()>& done);  // counted from the last such wait
bool run_qt_dialog(QDialog& dialog);                                          // whether it was accepted

}  // namespace velloro

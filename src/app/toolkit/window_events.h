// Handing events to window objects: for the main loop, and for dialogs that leave other windows in use.
#pragma once

#include "app/toolkit/window_object.h"

namespace velloro {

void force_window_update(WindowPtr window);

// Draws every window that has an update pending, for a loop that takes no update events.
void update_pending_windows();

// A press anywhere but in the menu bar.
void handle_mouse_down(const EventRecord& event);
void handle_mouse_up(const EventRecord& event);

// Whether the press came soon enough after the last release.
bool is_double_click(const EventRecord& event);

// What a dialog does beside its items. Each may be left out.
struct DialogHooks {
    // Nothing happened; `where` is the pointer, global.
    std::function<void(const EventRecord&)> idle;
    // A press, global, in the content of any window. True takes it; else the dialog's items get it, or it beeps.
    // To let a palette have it, call handle_mouse_down.
    std::function<bool(const EventRecord&, WindowPtr)> press;
    // After the release has gone to the window object, if any, that was following the mouse.
    std::function<void(const EventRecord&)> release;
    // A key that stands for neither OK nor Cancel. The dialog gets it too.
    std::function<void(const EventRecord&)> key;
    // Another window has been redrawn.
    std::function<void(WindowPtr)> updated;
    // Asked after each event. True counts as a hit on OK.
    std::function<bool()> finished;
};

// Like ModalDialog: shows the dialog and gives the next item that is hit.
int handle_modal_dialog_events(DialogPtr dialog, const DialogHooks& hooks);

}  // namespace velloro

/*
 * Routes mouse, update and idle events to window objects, both for a main loop and for a modal
 * dialog that runs its own loop. A press in a window's content makes its object the tracking
 * object, and the next release goes to that object and clears the entry. The dialog loop offers
 * events to its hooks and the dialog's items until an item is hit. An item number of 0 means that
 * nothing was hit and the loop goes on.
 */
#include "app/toolkit/window_events.h"

#include "kit/cursors.h"
#include "kit/session.h"

namespace velloro {
namespace {

std::optional<Tick> last_release_tick;

void click_content(WindowObject& object, EventRecord event) {
    // GlobalToLocal converts for the current port, so the port comes first. The event is a copy,
    // and the caller's stays global.
    SetPort(object.window());
    event.where = GlobalToLocal(event.where);
    // Set before the call: if the click destroys the object, its destructor clears the entry
    // again.
    tracking_object() = &object;
    object.content_click(event);
}

// The button that a key stands for, or 0.
int item_of_key(DialogPtr dialog, const EventRecord& event) {
    const bool cancels = event.character == Key::escape || (event.character == '.' && event.modifiers.command);
    const int item = event.character == Key::enter ? ok_item : cancels ? cancel_item : 0;
    // With no such active button the key counts as an ordinary one, and goes on to the key hook
    // and the dialog.
    return item != 0 && item_kind(dialog, item) == ItemKind::button && is_item_active(dialog, item) ? item : 0;
}

int dialog_mouse_down(DialogPtr dialog, const EventRecord& event, const DialogHooks& hooks) {
    tracking_object() = nullptr;
    const WindowHit hit = FindWindow(event.where);
    // The hook comes before the dialog's own items, so it can take a press on them too.
    if (hit.part == WindowPart::content && hooks.press && hooks.press(event, hit.window)) return 0;
    if (IsDialogEvent(dialog, event)) return DialogSelect(dialog, event);

    if (hit.window != dialog) {
        SysBeep();
    } else if (hit.part == WindowPart::drag) {
        DragWindow(dialog, event.where);
    } else if (hit.part == WindowPart::go_away && TrackGoAway(dialog, event.where)) {
        return cancel_item;
    }
    return 0;
}

int handle_modal_dialog_event(DialogPtr dialog, const EventRecord& event, const DialogHooks& hooks) {
    switch (event.what) {
    case EventKind::null:
        // A busy object gets the idle time in place of the dialog's hook.
        if (WindowObject* busy = busy_window_object()) {
            busy->idle(event);
        } else if (hooks.idle) {
            hooks.idle(event);
        }
        return 0;
    case EventKind::mouse_down: return dialog_mouse_down(dialog, event, hooks);
    case EventKind::mouse_up:
        handle_mouse_up(event);
        if (hooks.release) hooks.release(event);
        return 0;
    case EventKind::update:
        // The dialog's own update goes on to DialogSelect below. Another window has to be drawn
        // here, since its update event would keep coming back until BeginUpdate clears the region.
        if (event.window == dialog) break;
        force_window_update(event.window);
        if (hooks.updated) hooks.updated(event.window);
        return 0;
    case EventKind::key_down:
        if (const int item = item_of_key(dialog, event)) return item;
        if (hooks.key) hooks.key(event);
        break;
    default: break;
    }
    return IsDialogEvent(dialog, event) ? DialogSelect(dialog, event) : 0;
}

}  // namespace

void force_window_update(WindowPtr window) {
    const PortScope port(window);
    BeginUpdate(window);
    if (WindowObject* object = find_window_object(window)) {
        object->update();
    } else if (window_kind(window) == WindowKind::modal) {
        DrawDialog(window);
    }
    EndUpdate(window);
}

void update_pending_windows() {
    for (const WindowPtr window : WindowList()) {
        if (is_window_visible(window) && !update_region(window).empty()) force_window_update(window);
    }
}

void handle_mouse_down(const EventRecord& event) {
    tracking_object() = nullptr;
    const WindowHit hit = FindWindow(event.where);
    WindowObject* object = find_window_object(hit.window);
    if (!object) return;

    switch (hit.part) {
    case WindowPart::content: return click_content(*object, event);
    case WindowPart::drag: return object->drag(event);
    case WindowPart::grow: return object->grow(event);
    case WindowPart::go_away:
        InitCursor();
        if (TrackGoAway(hit.window, event.where)) object->close();
        return;
    case WindowPart::zoom_in:
    case WindowPart::zoom_out:
        InitCursor();
        if (TrackBox(hit.window, event.where)) object->zoom(hit.part == WindowPart::zoom_out);
        return;
    default: return;
    }
}

void handle_mouse_up(const EventRecord& event) {
    // The entry is cleared before the call, so a second release cannot reach the object.
    if (WindowObject* object = std::exchange(tracking_object(), nullptr)) object->mouse_up(event);
    // Recorded even when no object was following the mouse, so that the next press can be timed.
    last_release_tick = event.when;
}

bool is_double_click(const EventRecord& event) {
    // Measured from release to press: with a release at 100 and a double-click time of 32, a press
    // at 131 counts and one at 132 does not. Before the first release no press counts.
    return last_release_tick && event.when < *last_release_tick + GetDblTime();
}

int handle_modal_dialog_events(DialogPtr dialog, const DialogHooks& hooks) {
    ShowWindow(dialog);
    while (true) {
        EventRecord event;
        GetNextEvent(every_event, event);
        if (const int item = handle_modal_dialog_event(dialog, event, hooks)) return item;
        // Asked only if the event hit no item, so a hit takes precedence over finishing.
        if (hooks.finished && hooks.finished()) return ok_item;
    }
}

}  // namespace velloro

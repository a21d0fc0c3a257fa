// Input as one queue of events. Every call here takes in new input and puts pending drawing on the screen.
#pragma once

#include <filesystem>
#include <functional>

#include "base/clock.h"
#include "base/resource_ids.h"
#include "kit/ports.h"

namespace velloro {

enum class EventKind {
    null,
    mouse_down,
    mouse_up,
    key_down,
    auto_key,
    update,
    activate,
    // Only WaitNextEvent, and so only the main loop, gives the kinds below, and never while the button is down.
    mouse_moved,   // or a modifier key or the space bar changed: the cursor may have to change
    menu_opening,  // a menu of the bar is coming down; changes to its items still show
    open_file,     // a file was dropped on the frame
    quit,          // the frame's close box, or the end of the desktop session
    suspend,
    resume,
};

using EventMask = unsigned;
constexpr EventMask mask_of(EventKind kind) { return 1u << static_cast<int>(kind); }
inline constexpr EventMask mouse_events = mask_of(EventKind::mouse_down) | mask_of(EventKind::mouse_up);
inline constexpr EventMask key_events = mask_of(EventKind::key_down) | mask_of(EventKind::auto_key);
inline constexpr EventMask every_event = ~0u;

struct Modifiers {
    bool command = false;  // Ctrl
    bool shift = false;
    bool option = false;   // Alt
    bool control = false;  // Super

    friend constexpr bool operator==(Modifiers, Modifiers) = default;
};

// The characters of keys that type none.
namespace Key {
inline constexpr char32_t backspace = 8;
inline constexpr char32_t tab = 9;
inline constexpr char32_t enter = 13;     // Return too
inline constexpr char32_t function = 16;  // F1 and its like, Insert, Home and the rest
inline constexpr char32_t escape = 27;
inline constexpr char32_t left = 28;
inline constexpr char32_t right = 29;
inline constexpr char32_t up = 30;
inline constexpr char32_t down = 31;
inline constexpr char32_t forward_delete = 127;

constexpr bool deletes(char32_t key) { return key == backspace || key == forward_delete; }
}  // namespace Key

// Buttons, check boxes, combo boxes, edit fields and the menu bar follow the mouse and the keys by themselves. What
// they did arrives afterwards: as a mouse_down on them that has no mouse_up, or from a field as a key_down of
// character 0. DialogSelect and MenuSelect read it.
struct EventRecord {
    EventKind what = EventKind::null;
    Tick when = 0;
    Point where;  // global
    Modifiers modifiers;
    char32_t character = 0;      // of a key; in lower case with Command
    int key_code = 0;            // for MenuKey
    WindowPtr window = nullptr;  // to update or activate, or that holds `item`
    bool activating = false;
    int item = 0;                // the control that acted
    int choice = 0;              // what was chosen in a combo box
    MenuItemId menu_item;        // what was chosen in the menu bar
    std::filesystem::path file;  // of open_file

    bool is_key() const { return what == EventKind::key_down || what == EventKind::auto_key; }
};

// For the main loop. Gives a null event after `sleep` ticks, and mouse_moved when the pointer moves outside the region.
EventRecord WaitNextEvent(Tick sleep, const Region& mouse_region = {});

// False, and a null event, when there is none. A loop that asks for every_event is paced by the screen's frames and
// counts as waiting for the user; with a narrower mask the call returns at once.
bool GetNextEvent(EventMask mask, EventRecord& event);

// Looks into the queue without taking anything or waiting: cheap enough for every row of a long operation.
bool EventAvail(EventMask mask, EventRecord* event = nullptr);
bool event_queued(const std::function<bool(const EventRecord&)>& wanted);

void FlushEvents(EventMask mask = mouse_events | key_events);

// Whether the last press that was taken still lasts. For loops that follow the mouse: it paces them.
bool StillDown();

// In the current port's coordinates. During a press it moves on with each StillDown or event, from the press itself.
Point GetMouse();

struct KeyMap {
    Modifiers modifiers;
    bool space = false;
};
KeyMap GetKeys();

Tick GetDblTime();
void Delay(Tick ticks);

}  // namespace velloro

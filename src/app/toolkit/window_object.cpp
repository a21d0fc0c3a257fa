/*
 * Keeps the list of living window objects, which their constructors and destructors maintain, and
 * the one object that follows the mouse. Lookups walk the list in order of creation and give the
 * first match or null.
 */
#include "app/toolkit/window_object.h"

#include "kit/cursors.h"

namespace velloro {
namespace {

struct Objects {
    std::vector<WindowObject*> list;
    WindowObject* tracking = nullptr;
};

// Never destroyed: an object may outlive any other static.
Objects& objects() {
    static auto& state = *new Objects;
    return state;
}

}  // namespace

WindowObject::WindowObject(WindowPtr window) : window_(window) { objects().list.push_back(this); }

WindowObject::~WindowObject() {
    std::erase(objects().list, this);
    // Otherwise the next release would be sent to an object that is gone.
    if (tracking_object() == this) tracking_object() = nullptr;
}

void WindowObject::adjust_cursor(const EventRecord&) { InitCursor(); }

void WindowObject::drag(const EventRecord& event) {
    InitCursor();
    DragWindow(window(), event.where);
}

// A view of the list itself: creating or destroying a window object while walking it can
// invalidate it.
std::span<WindowObject* const> root_object_list() { return objects().list; }

WindowObject* find_window_object(WindowPtr window) {
    for (WindowObject* object : root_object_list()) {
        if (object->window() == window) return object;
    }
    return nullptr;
}

WindowObject* busy_window_object() {
    for (WindowObject* object : root_object_list()) {
        if (object->busy) return object;
    }
    return nullptr;
}

// Gives a reference, so callers set and clear the entry through it.
WindowObject*& tracking_object() { return objects().tracking; }

}  // namespace velloro

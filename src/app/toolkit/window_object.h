// The object behind every document window and palette. The event loop knows windows only through it.
#pragma once

#include <span>
#include <utility>

#include "kit/dialogs.h"

namespace velloro {

// Where the pointer can move without the cursor having to change.
struct MouseRegion {
    Region region;  // local
    bool holds_point = false;
};

class WindowObject {
public:
    explicit WindowObject(WindowPtr window);  // takes the window over
    WindowObject(const WindowObject&) = delete;
    virtual ~WindowObject();

    WindowPtr window() const { return window_.get(); }

    // Set by a content_click that starts to follow the mouse: until it is cleared, idle events come here alone.
    bool busy = false;

    // content_click and adjust_cursor get `where` in local coordinates, the others in global ones.
    virtual Tick idle(const EventRecord&) { return 100; }  // gives how long the loop may sleep
    virtual void update() {}                               // in its port, between BeginUpdate and EndUpdate
    virtual void activate(const EventRecord&) {}
    virtual void content_click(const EventRecord&) {}  // in its port
    virtual void mouse_up(const EventRecord&) {}
    virtual void adjust_cursor(const EventRecord&);
    virtual MouseRegion mouse_region(Point /*local*/, bool /*over_window*/) { return {}; }
    virtual void close() {}
    virtual void drag(const EventRecord&);
    virtual void grow(const EventRecord&) {}
    virtual void zoom(bool /*zoom_out*/) {}

private:
    OwnedWindow window_;
};

// In the order they were made.
std::span<WindowObject* const> root_object_list();

// Null for a window without one, such as a dialog, and for no window.
WindowObject* find_window_object(WindowPtr window);

// The first that is busy, or null.
WindowObject* busy_window_object();

// The object that got the last press and will get its release, or null.
WindowObject*& tracking_object();

}  // namespace velloro

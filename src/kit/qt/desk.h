// The frame, the desk inside it, and the inside of the windows that lie on the desk.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <list>

#include "kit/dialogs.h"
#include "kit/qt/port.h"

class QScrollBar;

namespace velloro {

struct Control {
    QScrollBar* bar = nullptr;
};

struct DialogItem {
    ItemTemplate form;
    QWidget* widget = nullptr;  // none for a user item
    UserItemProc draw;
    bool shown = true;
    bool active = true;
    int selection = 0;  // of a combo box
};

struct Tooltip {
    Rect rect;
    std::string text;
};

struct Window : GrafPort {
    explicit Window(const WindowOptions& options);
    ~Window();

    Rect content_bounds() const { return bounds.offset(origin); }
    Rect structure_bounds() const;  // with the border and the title bar

    WindowOptions options;  // but for its bounds
    QWidget* frame = nullptr;
    QWidget* content = nullptr;  // the parent of the controls
    QWidget* shadow = nullptr;
    QPointer<QWidget> focus;  // the control that had the keys when another dialog came in front

    bool shown = false;
    bool hilited = false;
    WindowPart pressed_box = WindowPart::desk;

    int desk_width = 0;  // when it was last placed
    bool zoomed = false;
    Rect user_state;
    Rect standard_state;
    std::optional<Rect> bounds_before_filling;  // set while it fills the desk
    std::function<void()> resized;

    Region invalid;
    bool update_offered = false;  // an update event has been given, and no update begun since
    int update_depth = 0;

    std::list<Control> controls;
    std::vector<DialogItem> items;
    std::vector<Tooltip> tooltips;
};

struct Desk {
    QMainWindow* frame = nullptr;
    QWidget* surface = nullptr;
    std::vector<std::unique_ptr<Window>> windows;  // from the front
    bool resized = false;                          // since the main loop last looked
    std::function<void(WindowPtr)> background_updater;
};
Desk& desk();

WindowPtr current_window();  // null when the current port is none, or is offscreen
WindowPtr front_modal_window();
WindowPtr window_holding(const QWidget* widget);
bool window_exists(WindowPtr window);

void keep_within_reach(Window& window);
void follow_desk_size();
void update_background_windows(WindowPtr except);

bool drawing_is_pending();
void present_drawing();

// window_frame.cpp
void make_window_widgets(Window& window);
void place_window_widgets(const Window& window);
WindowPart part_at(const Window& window, Point global);

}  // namespace velloro

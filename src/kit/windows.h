// The windows on the desk. They keep to three layers whatever is brought to the front: documents at the back, then
// palettes, then dialogs and plain boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/ports.h"

namespace velloro {

enum class WindowKind {
    document,
    palette,
    modal,  // while one shows, the menu bar is out of use
    plain,  // no title bar
};

struct WindowOptions {
    WindowKind kind = WindowKind::document;
    Rect bounds;  // of the content, global
    std::string title;
    bool close_box = false;
    bool zoom_box = false;
    bool grow_box = false;  // the bottom right corner of the content
};

// The window is hidden, and at the front of its layer. It lives until DisposeWindow or the end of the session.
WindowPtr NewWindow(const WindowOptions& options);
void DisposeWindow(WindowPtr window);  // dialogs too; null is allowed

void ShowHide(WindowPtr window, bool shown);
inline void ShowWindow(WindowPtr window) { ShowHide(window, true); }
bool is_window_visible(WindowPtr window);
WindowKind window_kind(WindowPtr window);

void SetWTitle(WindowPtr window, std::string_view title);
std::string GetWTitle(WindowPtr window);

// Documents start dim, all others highlighted; the kit never changes it.
void HiliteWindow(WindowPtr window, bool highlighted);
bool is_window_hilited(WindowPtr window);

void BringToFront(WindowPtr window);
WindowPtr FrontWindow();              // the first that shows, or null
std::vector<WindowPtr> WindowList();  // from the front, hidden ones too

// The desk, in global coordinates: what windows can use of the frame.
Rect desk_rect();

Rect port_rect(WindowPtr window);      // the content, local: its top left is (0, 0)
Rect window_bounds(WindowPtr window);  // the content, global
int title_bar_height(WindowKind kind);
inline constexpr int window_border = 1;

void MoveWindow(WindowPtr window, Point top_left);
void SizeWindow(WindowPtr window, int width, int height);  // keeps the pixels, and invalidates what is new

enum class WindowPart { desk, menu_bar, content, drag, grow, go_away, zoom_in, zoom_out };

struct WindowHit {
    WindowPart part = WindowPart::desk;
    WindowPtr window = nullptr;
};
WindowHit FindWindow(Point global);

// These follow the mouse from a press, given in global coordinates, until its release.
void DragWindow(WindowPtr window, Point press);  // brings it to the front, and keeps its title bar within reach
std::optional<Point> GrowWindow(WindowPtr window, Point press, Point smallest, Point largest);  // the size asked for
bool TrackGoAway(WindowPtr window, Point press);
bool TrackBox(WindowPtr window, Point press);

// The zoom box of a zoomed window is the part zoom_in, that of any other zoom_out. A palette that sizes itself only
// records its state; ZoomWindow also moves between the standard state and where the user had the window.
bool is_window_zoomed(WindowPtr window);
void set_window_zoomed(WindowPtr window, bool zoomed);
void set_standard_state(WindowPtr window, const Rect& bounds);
void ZoomWindow(WindowPtr window, bool zoom_out);

// The window loses its title bar and covers the desk until leave_desk_filling puts it back. It follows the size of the
// frame, and `resized` is then called from within WaitNextEvent.
void fill_desk(WindowPtr window, std::function<void()> resized);
void leave_desk_filling(WindowPtr window);

// The update region of the current port's window. While it is not empty the window gets update events.
void InvalRect(const Rect& rect);
void InvalRgn(const Region& region);
void ValidRect(const Rect& rect);
Region update_region(WindowPtr window);

// Between the two, drawing is confined to what the update region was.
void BeginUpdate(WindowPtr window);
void EndUpdate(WindowPtr window);

// What drawing can reach, local: the content, less during an update, nothing of a hidden window. A window keeps the
// pixels that others cover, so they count.
Region visible_region(WindowPtr window);

// Called, in place of an update event, for the other windows while ModalDialog, an alert, a file dialog or the colour
// picker runs. It brackets its drawing with BeginUpdate and EndUpdate.
void set_background_updater(std::function<void(WindowPtr)> update);

inline constexpr int grow_box_size = 15;
void DrawGrowIcon(WindowPtr window);

// The text shows when the pointer rests in the rectangle, which is local. An empty text removes it.
void set_tooltip(WindowPtr window, const Rect& rect, std::string_view text);
void clear_tooltips(WindowPtr window);

}  // namespace velloro

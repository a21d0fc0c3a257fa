// Making, ordering, placing and finding windows.
#include <QApplication>
#include <cmath>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"
#include "kit/qt/menu_bar.h"
#include "kit/theme.h"

namespace velloro {
namespace {

// How much of a title bar stays on the desk, in pixels.
constexpr int reachable_width = 64;

// Whole, so that scrolling and XOR stay exact; at a fractional scale Qt reduces the image.
int device_scale() { return static_cast<int>(std::ceil(desk().frame->devicePixelRatioF())); }

// Higher layers stay in front: documents are lowest, palettes above them, and modal and plain
// windows share the top.
int layer_of(const Window& window) {
    return window.options.kind == WindowKind::document ? 0 : window.options.kind == WindowKind::palette ? 1 : 2;
}

auto position_of(WindowPtr window) { return std::ranges::find(desk().windows, window, &std::unique_ptr<Window>::get); }

// The list runs from front to back, so the result is the frontmost window that passes, or null.
template <class Test>
WindowPtr first_window(Test test) {
    const auto found = std::ranges::find_if(desk().windows, [&](const auto& window) { return test(*window); });
    return found == desk().windows.end() ? nullptr : found->get();
}

// The window goes before the first one of its own or a lower layer. With layers 2, 1, 0 in the
// list, a palette is inserted at index 1, behind the dialog and ahead of the other palette.
void put_in_front_of_layer(std::unique_ptr<Window> window) {
    auto& windows = desk().windows;
    const auto place =
        std::ranges::find_if(windows, [&](auto& other) { return layer_of(*other) <= layer_of(*window); });
    if (place == windows.begin()) {
        window->frame->raise();
    } else {
        // Going under the shadow of the window in front, not its frame, keeps each shadow directly
        // behind its own frame.
        window->frame->stackUnder(place[-1]->shadow);
    }
    window->shadow->stackUnder(window->frame);
    windows.insert(place, std::move(window));
}

// The keys belong to the front dialog, and of the menus only the frame's own is of use under one.
void follow_front_dialog() {
    const WindowPtr dialog = front_modal_window();
    refresh_shown_menus();
    QWidget* const focus = QApplication::focusWidget();
    const WindowPtr holder = window_holding(focus);
    // The focus may stay where it is if its window is shown and no other window is the front
    // dialog.
    if (holder && holder->shown && (holder == dialog || !dialog)) return;
    // Remembered so that a dialog gets its focus back when it is in front again.
    if (holder) holder->focus = focus;
    (!dialog ? desk().surface : dialog->focus ? dialog->focus.data() : dialog->content)->setFocus();
}

void set_content_bounds(WindowPtr window, const Rect& bounds) {
    MoveWindow(window, bounds.top_left());
    SizeWindow(window, bounds.width(), bounds.height());
}

// A palette in the right half of the desk keeps its distance from the right edge.
void follow_desk_edge(Window& window) {
    if (window.options.kind == WindowKind::palette && window.content_bounds().centre().h > window.desk_width / 2) {
        // If the desk grows from 1000 to 1200, a palette centred at 900 moves right by 200.
        // desk_width is the width at the last move, and keep_within_reach records the new one
        // through MoveWindow.
        window.origin.h += desk_rect().width() - window.desk_width;
    }
    keep_within_reach(window);
}

}  // namespace

Desk& desk() {
    static auto* const state = new Desk;  // never destroyed: windows in the program's static data may go after it
    return *state;
}

Window::Window(const WindowOptions& options)
    : GrafPort(options.bounds.width(), options.bounds.height(), device_scale(), Theme::panel), options(options) {
    origin = options.bounds.top_left();
    desk_width = desk_rect().width();
    hilited = options.kind != WindowKind::document;
    user_state = standard_state = options.bounds;
    // Comes last because placing the widgets reads the origin and options through content_bounds.
    make_window_widgets(*this);
}

Window::~Window() {
    // Deleting the frame takes its child, the content widget, with it.
    delete frame;
    delete shadow;
}

GrafPtr port_of(WindowPtr window) { return window; }
// Compares pointers without following them, so it can be asked about a window that has been
// disposed of.
bool window_exists(WindowPtr window) { return position_of(window) != desk().windows.end(); }

WindowPtr current_window() {
    return first_window([](const Window& window) { return &window == GetPort(); });
}

WindowPtr front_modal_window() {
    return first_window([](const Window& window) { return window.shown && window.options.kind == WindowKind::modal; });
}

WindowPtr window_holding(const QWidget* widget) {
    return first_window([&](const Window& window) { return window.frame->isAncestorOf(widget); });
}

WindowPtr FrontWindow() {
    return first_window([](const Window& window) { return window.shown; });
}

// A copy, so a caller can loop over it while windows are reordered or disposed of; an entry may
// then be stale, which window_exists tells.
std::vector<WindowPtr> WindowList() {
    std::vector<WindowPtr> list;
    for (const auto& window : desk().windows) list.push_back(window.get());
    return list;
}

// The desk's list owns the window, and the caller gets a plain pointer that holds until
// DisposeWindow. The widgets stay hidden until ShowHide.
WindowPtr NewWindow(const WindowOptions& options) {
    auto window = std::make_unique<Window>(options);
    const WindowPtr made = window.get();
    put_in_front_of_layer(std::move(window));
    return made;
}

void DisposeWindow(WindowPtr window) {
    if (!window_exists(window)) return;
    // Hiding comes while the window is still in the list, so that follow_front_dialog can find it
    // holding the focus and move that elsewhere.
    ShowHide(window, false);
    forget_events_of(window);
    const std::unique_ptr<Window> leaving = std::move(*position_of(window));
    // Moving the pointer out left a null in the list, and searching for null finds that slot. The
    // window itself is destroyed on return, when the list no longer holds it.
    desk().windows.erase(position_of(nullptr));
}

// The window must be in the list, as its position is used without a check. It comes to the front
// of its own layer, not past a higher one.
void BringToFront(WindowPtr window) {
    std::unique_ptr<Window> moving = std::move(*position_of(window));
    desk().windows.erase(position_of(nullptr));
    put_in_front_of_layer(std::move(moving));
    follow_front_dialog();
}

void ShowHide(WindowPtr window, bool shown) {
    if (window->shown == shown) return;
    window->shown = shown;
    window->invalid = shown ? window->bounds : Rect{};
    window->update_offered = false;
    // The shown flag must be set before this, since the front dialog is found by it. When hiding,
    // the focus moves before Qt would choose a new place for it.
    follow_front_dialog();
    window->shadow->setVisible(shown);
    window->frame->setVisible(shown);
}

bool is_window_visible(WindowPtr window) { return window->shown; }
WindowKind window_kind(WindowPtr window) { return window->options.kind; }
std::string GetWTitle(WindowPtr window) { return window->options.title; }
bool is_window_hilited(WindowPtr window) { return window->hilited; }
bool is_window_zoomed(WindowPtr window) { return window->zoomed; }

void SetWTitle(WindowPtr window, std::string_view title) {
    window->options.title = title;
    window->frame->update();
}

void HiliteWindow(WindowPtr window, bool highlighted) {
    window->hilited = highlighted;
    window->frame->update();
}

void set_window_zoomed(WindowPtr window, bool zoomed) {
    window->zoomed = zoomed;
    window->frame->update();
}

Rect desk_rect() { return from_qt(desk().surface->rect()); }
Rect port_rect(WindowPtr window) { return window->bounds; }
Rect window_bounds(WindowPtr window) { return window->content_bounds(); }

void MoveWindow(WindowPtr window, Point top_left) {
    window->origin = top_left;
    window->desk_width = desk_rect().width();
    place_window_widgets(*window);
}

void SizeWindow(WindowPtr window, int width, int height) {
    const Rect before = window->bounds;
    window->resize(width, height, window->scale);
    // Growth adds just the uncovered area to the update region: from 100 to 150 wide, a strip of
    // 50. The intersection drops what a smaller size has cut off.
    window->invalid = window->invalid.unite(Region(window->bounds).subtract(before)).intersect(window->bounds);
    // ZoomWindow also passes through here, which is why it sets its flag after the new bounds.
    if (window->options.kind == WindowKind::document && window->bounds != before) window->zoomed = false;
    place_window_widgets(*window);
}

// For a window 300 wide on a desk 1000 wide, the left edge is held between -236 and 936, so 64
// pixels stay in view. The top stays low enough for the title bar to fit on the desk. A narrower
// window is kept whole across.
void keep_within_reach(Window& window) {
    const Rect room = desk_rect();
    const int width = window.bounds.width(), bar = title_bar_height(window.options.kind) + window_border;
    const int kept = std::min(reachable_width, width);
    MoveWindow(&window, {std::max(std::min(window.origin.v, room.bottom), bar),
                         std::max(std::min(window.origin.h, room.right - kept), kept - width)});
}

WindowHit FindWindow(Point global) {
    // The desk starts at 0 below the menu bar, so a negative v lies in the bar.
    if (global.v < 0) return {WindowPart::menu_bar};
    const WindowPtr found =
        first_window([&](const Window& window) { return window.shown && window.structure_bounds().contains(global); });
    return found ? WindowHit{part_at(*found, global), found} : WindowHit{};
}

void set_standard_state(WindowPtr window, const Rect& bounds) { window->standard_state = bounds; }

void ZoomWindow(WindowPtr window, bool zoom_out) {
    // Zooming out twice must not replace the user's bounds with the standard ones.
    if (!window->zoomed) window->user_state = window->content_bounds();
    set_content_bounds(window, zoom_out ? window->standard_state : window->user_state);
    set_window_zoomed(window, zoom_out);
}

void fill_desk(WindowPtr window, std::function<void()> resized) {
    // A repeated call keeps the first bounds, so leaving still returns to the size from before
    // filling. Setting them first also removes the title bar before the frame is laid out.
    if (!window->bounds_before_filling) window->bounds_before_filling = window->content_bounds();
    window->resized = std::move(resized);
    set_content_bounds(window, desk_rect());
}

void leave_desk_filling(WindowPtr window) {
    // The mark is cleared before the bounds are set, so the layout includes the title bar again.
    if (const auto before = std::exchange(window->bounds_before_filling, {})) set_content_bounds(window, *before);
}

void follow_desk_size() {
    const bool resized = std::exchange(desk().resized, false);
    for (const WindowPtr window : WindowList()) {
        // A change of scale is handled even when the desk kept its size. The image is made anew,
        // so the whole content must be drawn again.
        if (window->scale != device_scale()) {
            window->resize(window->bounds.width(), window->bounds.height(), device_scale());
            window->invalid = window->bounds;
        }
        if (!resized) continue;
        if (!window->bounds_before_filling) {
            follow_desk_edge(*window);
        } else if (window->content_bounds() != desk_rect()) {
            set_content_bounds(window, desk_rect());
            if (window->resized) window->resized();
        }
    }
}

void set_tooltip(WindowPtr window, const Rect& rect, std::string_view text) {
    // One rectangle holds one tip: new text replaces the old, and empty text removes it.
    std::erase_if(window->tooltips, [&](const Tooltip& tip) { return tip.rect == rect; });
    if (!text.empty()) window->tooltips.push_back({rect, std::string(text)});
}

void clear_tooltips(WindowPtr window) { window->tooltips.clear(); }

}  // namespace velloro

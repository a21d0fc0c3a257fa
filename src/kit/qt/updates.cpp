// Update regions, and putting what was drawn on the screen.
#include "kit/qt/convert.h"
#include "kit/qt/desk.h"

namespace velloro {
namespace {

// A dialog is erased before its items are drawn, which must not show.
bool has_drawing_to_show(const Window& window) {
    return window.shown && !window.changed.empty() && (window.update_depth == 0 || window.items.empty());
}

}  // namespace

void InvalRect(const Rect& rect) { InvalRgn(rect); }

void InvalRgn(const Region& region) {
    if (const WindowPtr window = current_window()) {
        window->invalid = window->invalid.unite(region.intersect(window->bounds));
    }
}

void ValidRect(const Rect& rect) {
    if (const WindowPtr window = current_window()) window->invalid = window->invalid.subtract(rect);
}

Region update_region(WindowPtr window) { return window->shown ? window->invalid : Region(); }

void BeginUpdate(WindowPtr window) {
    if (window->update_depth++ > 0) return;
    window->update_clip = std::exchange(window->invalid, {});
    window->update_offered = false;
    window->recompute_reach();
}

void EndUpdate(WindowPtr window) {
    if (!window_exists(window) || window->update_depth == 0 || --window->update_depth > 0) return;
    window->update_clip.reset();
    window->recompute_reach();
}

Region visible_region(WindowPtr window) {
    return window->shown ? window->update_clip.value_or(window->bounds) : Region();
}

void set_background_updater(std::function<void(WindowPtr)> update) { desk().background_updater = std::move(update); }

void update_background_windows(WindowPtr except) {
    const PortScope scope;
    for (const WindowPtr window : WindowList()) {
        if (window == except || !window_exists(window) || update_region(window).empty()) continue;
        // One that is in the middle of its update has brought up the dialog itself.
        if (desk().background_updater && window->update_depth == 0) desk().background_updater(window);
    }
}

bool drawing_is_pending() {
    return std::ranges::any_of(desk().windows, [](const auto& window) { return has_drawing_to_show(*window); });
}

void present_drawing() {
    for (const auto& window : desk().windows) {
        if (has_drawing_to_show(*window)) window->content->update(to_qt(std::exchange(window->changed, {})));
    }
}

}  // namespace velloro

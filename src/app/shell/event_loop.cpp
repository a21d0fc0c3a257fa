/*
 * Waits for events, hands them to the windows, menus and document code, and does the idle work in
 * between. An idle step sets how long the next wait may last; any other event leaves that at zero,
 * so an idle step follows as soon as the queue is empty. While a window object is busy with a
 * drag, idle time goes to it alone, and keys are ignored. In the foreground, tiles are written
 * back only after the user has been quiet for a while.
 */
#include "app/shell/event_loop.h"

#include "app/document/doc_keys.h"
#include "app/document/documents.h"
#include "app/document/edit_commands.h"
#include "app/document/marquee.h"
#include "app/document/tools.h"
#include "app/shell/menu_commands.h"
#include "app/shell/start_up.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/window_events.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "kit/cursors.h"
#include "kit/menus.h"
#include "kit/session.h"
#include "resources/image/messages.h"

namespace velloro {
namespace {

constexpr Tick default_sleep = 30;
constexpr Tick quiet_time = 150;  // without input, after which tiles are written back

// The one region that holds the point: that of the window object it is in, or the desk outside all of theirs.
Region mouse_region_at(Point global) {
    // FindWindow tells which window is on top at the point, so that a window covered there can be
    // told it is not the one.
    const WindowPtr under_mouse = FindWindow(global).window;
    Region elsewhere = desk_rect();
    for (WindowObject* object : root_object_list()) {
        // A hidden window must not cut its area out of the desk's region.
        if (!is_window_visible(object->window())) continue;
        const Point origin = window_bounds(object->window()).top_left();
        // Objects work in window coordinates: for a window at (100, 50) the point (130, 70) is
        // passed as (30, 20), and the region that comes back is moved by (100, 50) again.
        const MouseRegion own = object->mouse_region(global - origin, object->window() == under_mouse);
        if (own.holds_point) return own.region.offset(origin);
        elsewhere = elsewhere.subtract(own.region.offset(origin));
    }
    return elsewhere;
}

void adjust_cursor(EventRecord event) {
    const WindowHit hit = FindWindow(event.where);
    WindowObject* object = find_window_object(hit.window);
    if (!object || (hit.part != WindowPart::content && hit.part != WindowPart::grow)) return InitCursor();
    // The port must be set first, since GlobalToLocal converts for the current one. The event is a
    // copy, so the caller's point stays global.
    const PortScope port(hit.window);
    event.where = GlobalToLocal(event.where);
    object->adjust_cursor(event);
}

void mouse_down(const EventRecord& event) {
    // An alert that came up during a drag has taken its release.
    if (busy_window_object()) handle_mouse_up(event);
    if (FindWindow(event.where).part != WindowPart::menu_bar) return handle_mouse_down(event);
    InitCursor();
    do_menu_command(MenuSelect(event), event.modifiers);
}

void key_down(const EventRecord& event) {
    // A key could close the document, or delete the floater, under a tool that is still dragging.
    if (busy_window_object()) return;

    // For these two tools Delete removes outlines, and is not the key of Edit > Clear.
    const bool tool_deletes = tool_kind() == ToolKind::text || tool_kind() == ToolKind::outline_selection;
    // With these tools a plain key skips the menus and goes straight to the document, while
    // Command combinations and function keys are still tried as menu keys.
    if (!tool_deletes || event.modifiers != Modifiers{} || event.character == Key::function) {
        // The clipboard is brought up to date before the menus, because Paste is enabled by what
        // it holds.
        if (event.modifiers.command || event.character == Key::function) sync_scrap_if_changed();
        update_menus();
        // No modifiers are passed on: Command belongs to the shortcut here, and clone would
        // otherwise take it for the Command key held while choosing from the menu.
        if (const MenuItemId item = MenuKey(event); item != MenuItemId{}) return do_menu_command(item, {});
    }
    // A Command combination that no menu item took is dropped, so it does not act as a plain key.
    if (!event.modifiers.command) doc_key_down(event);
}

void hilite_windows(bool highlighted) {
    for (WindowObject* object : root_object_list()) {
        const WindowPtr window = object->window();
        if (window_kind(window) == WindowKind::palette) HiliteWindow(window, highlighted);
    }
    hilite_documents(highlighted);
}

class EventLoop {
public:
    [[noreturn]] void run() {
        while (true) {
            // Back to zero unless this event is an idle step, which sets it anew.
            const Tick sleep = std::exchange(event_sleep_, 0);
            const EventRecord event = WaitNextEvent(sleep, sleep > 0 ? mouse_region_at(last_mouse_point_) : Region());
            const bool by_user = event.what != EventKind::null && event.what != EventKind::mouse_moved;
            // Done before the event is handled, so that an abort left from earlier work does not
            // stop this one.
            clear_user_abort();
            dispatch(event);
            // Taken after the work, so the time that a long command needs does not count as quiet
            // time.
            if (by_user) last_user_tick_ = TickCount();
        }
    }

private:
    void dispatch(const EventRecord& event) {
        switch (event.what) {
        case EventKind::null: return idle(event);
        case EventKind::mouse_moved: return;  // the idle step follows at once
        case EventKind::mouse_down: return mouse_down(event);
        case EventKind::mouse_up: return handle_mouse_up(event);
        case EventKind::key_down:
        case EventKind::auto_key: return key_down(event);
        // In tracking mode the busy object gets its idle step instead of a redraw of the window.
        case EventKind::update: return tracking_mode_active() ? idle(event) : force_window_update(event.window);
        case EventKind::activate:
            if (WindowObject* object = find_window_object(event.window)) object->activate(event);
            return update_menus();
        case EventKind::menu_opening: sync_scrap_if_changed(); return update_menus();
        case EventKind::open_file: raise_frame(); return open_document_at_launch(event.file);
        case EventKind::suspend: return set_foreground(false);
        case EventKind::resume: return set_foreground(true);
        case EventKind::quit: quit_application();
        }
    }

    void set_foreground(bool in_foreground) {
        in_foreground_ = in_foreground;
        if (in_foreground) sync_scrap_if_changed();
        hilite_windows(in_foreground);
    }

    void idle(const EventRecord& event) {
        event_sleep_ = default_sleep;
        // Returning here also holds back alerts, cursor changes and writing of tiles until the
        // drag is over.
        if (WindowObject* busy = busy_window_object()) {
            event_sleep_ = std::min(event_sleep_, busy->idle(event));
            return;
        }
        if (in_foreground_) {
            event_sleep_ = std::min(event_sleep_, idle_current_document());
            last_mouse_point_ = event.where;
            adjust_cursor(event);
        }
        if (const std::optional<TextId> error = take_tile_error()) error_alert(*error);
        if (take_undo_loss()) error_alert(Message::no_room_for_undo);

        // With the last input at tick 1000, work in the foreground starts at tick 1151; in the
        // background it need not wait.
        const bool background_work_due = !in_foreground_ || TickCount() > last_user_tick_ + quiet_time;
        // At most one tile is written in a step, so input is not kept waiting. In the foreground
        // the next step then follows at once; in the background it comes after the usual sleep.
        // in_foreground_ must stay last, or nothing would be written in the background.
        if (background_work_due && !prefs().no_background_writeback && tile_writeback_one() && in_foreground_) {
            event_sleep_ = 0;
        }
    }

    Tick event_sleep_ = 0;
    Tick last_user_tick_ = TickCount();
    Point last_mouse_point_;
    bool in_foreground_ = true;
};

}  // namespace

void run_event_loop() { EventLoop().run(); }

}  // namespace velloro

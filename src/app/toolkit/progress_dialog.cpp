/*
 * Shows one progress dialog for a long operation and records the wish to stop it. The delayed and
 * the immediate display share one state, so only the outermost begin sets the title, the clock and
 * the value, and the matching end takes the dialog down. In between, update opens the dialog when
 * it is due and moves the marker. The abort flag is separate: neither begin nor end touches it.
 */
#include "app/toolkit/progress_dialog.h"

#include <utility>

#include "app/toolkit/dialog_helpers.h"
#include "kit/cursors.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/toolkit/cursors.h"
#include "resources/toolkit/dialogs.h"

namespace velloro {
namespace {

constexpr Tick display_delay = 120;
constexpr int percent_from_top = 25;

struct ProgressState {
    int depth = 0;  // of begin calls that have not ended
    std::string title;
    Tick start_tick = 0;
    int value = 0;
    DialogPtr dialog = nullptr;
    bool user_abort = false;
};
ProgressState state;

// Pixels from the left of the track: 0 gives 5, 32768 gives 105 and 65536 gives 206.
int marker_offset(int value) { return 5 + value * 201 / 65536; }

// A diamond that travels along the track.
void draw_marker(const Rect& track) {
    const int h = track.left + marker_offset(state.value), v = track.bottom - 1;
    RGBForeColor(Theme::border);
    PaintRect({v - 4, track.left + marker_offset(0), v - 2, track.left + marker_offset(progress_full)});
    RGBForeColor(Theme::accent);
    PaintRect({v - 4, track.left + marker_offset(0), v - 2, h});
    const Point diamond[] = {{v + 1, h}, {v - 3, h + 4}, {v - 7, h}, {v - 3, h - 4}};
    PaintPoly(diamond);
    RGBForeColor(black_pixel);
}

void redraw() {
    const PortScope port(state.dialog);
    DrawDialog(state.dialog);
    ValidRect(port_rect(state.dialog));
    EventAvail(key_events);  // puts it on the screen
}

void progress_dialog_create() {
    const PortScope port;
    ParamText(state.title);
    state.dialog = dialog_new_placed(Dialog::progress, percent_from_top).release();
    set_user_item(state.dialog, ProgressItem::track, draw_marker);
    ShowWindow(state.dialog);
    redraw();
}

class ProgressDialog : public Progress {
public:
    explicit ProgressDialog(bool delayed) : delayed_(delayed) {}

    void begin(TextId title) override {
        if (state.depth++ > 0) return;
        state.title = GetIndString(title);
        state.start_tick = TickCount();
        state.value = 0;
        show_wait_cursor();
        if (!delayed_) progress_dialog_create();
    }

    void update(int value) override {
        // At depth 2 or more the report comes from inside a nested operation, whose values do not
        // measure the outer one.
        if (state.depth != 1) return;
        if (!state.dialog) {
            // Returning here leaves state.value at 0, so a dialog that opens late is first drawn
            // with its marker at the start.
            if (TickCount() <= state.start_tick + display_delay || value > progress_full / 2) return;
            progress_dialog_create();
        }
        if (value <= state.value) return;
        // Redraws only when the marker moves a whole pixel: from 0 to 326 it stays at 5, and 327
        // takes it to 6.
        if (marker_offset(std::exchange(state.value, value)) != marker_offset(value)) redraw();
    }

    void end() override {
        if (state.depth > 0 && --state.depth == 0) DisposDialog(std::exchange(state.dialog, nullptr));
    }

    bool stop_requested() override { return check_user_abort(); }

private:
    bool delayed_;
};

bool is_command_period(const EventRecord& event) {
    return event.what == EventKind::key_down && event.character == '.' && event.modifiers.command;
}

}  // namespace

Progress& progress_dialog() {
    static ProgressDialog dialog(true);
    return dialog;
}

Progress& immediate_progress_dialog() {
    static ProgressDialog dialog(false);
    return dialog;
}

// Belongs after begin, which overwrites the title, and before the dialog is created, when
// ParamText takes it.
void rename_progress(std::string_view title) { state.title = title; }

bool check_user_abort() {
    if (event_queued(is_command_period)) {
        FlushEvents();
        state.user_abort = true;
    }
    return state.user_abort;
}

void clear_user_abort() { state.user_abort = false; }
void set_user_abort() { state.user_abort = true; }
void show_wait_cursor() { SetCursor(Cursor::watch); }

}  // namespace velloro

/*
 * Runs the commands that paint by themselves in the current document: automatic dabs, a scattered
 * recorded stroke, and the stroke template effect. The first two share paint_selection, which
 * makes the checks, settles the rectangle and shows the result, while each command supplies the
 * painting call and a stop test. That test receives the number of marks so far; it ends the run
 * and, when no count was given, also sets the pace by waiting.
 */
#include "app/brush/auto_paint_commands.h"

#include "app/brush/brush_capture.h"
#include "app/brush/window_stroke_view.h"
#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/auto_paint.h"
#include "engine/effects/stroke_template.h"
#include "engine/image/selection.h"
#include "kit/cursors.h"
#include "kit/events.h"
#include "kit/session.h"

namespace velloro {
namespace {

constexpr int dabs_per_second = 1000;
constexpr int stamps_per_second = 20;

// The click, and whatever was typed, goes no further.
bool is_mouse_down_pending() {
    // EventAvail leaves the click in the queue, hence the flush.
    if (!EventAvail(mask_of(EventKind::mouse_down))) return false;
    FlushEvents();
    return true;
}

// The start time is taken when the test is made, and each mark is due relative to it. A slow mark
// is therefore caught up later instead of delaying all that follow.
StopTest paced_until_click(int marks_per_second) {
    return [marks_per_second, start = TickCount()](int32_t marks) {
        // At 20 marks a second, mark 40 is due two seconds after the start. The product is formed
        // in 64 bits, so a long run can't overflow it, and dividing last keeps the rounding below
        // one tick.
        const int64_t due = int64_t{marks} * ticks_per_second / marks_per_second;
        while (TickCount() - start < due) Delay(1);
        return check_user_abort() || is_mouse_down_pending();
    };
}

void show_painted(ImageDoc& doc, const Rect& changed) {
    doc.changed = true;
    inval_doc_rect(doc, changed);
    update_menus();
}

// With no document or a failed brush check it returns without painting; a clone source that can't
// be prepared gives a beep. The callback runs before this returns, so the commands' lambdas may
// capture their arguments by reference.
void paint_selection(const std::function<AutoPainted(const StrokeTarget&, const Rect&)>& paint) {
    ImageDoc* doc = current_doc();
    if (!doc || !check_brush(*doc)) return;
    if (!prepare_auto_clone_source()) return SysBeep();
    // For a mask, the painting is confined to the mask's rectangle, and selection_rect keeps that
    // value afterwards.
    if (get_selection_extent(*doc).is_mask()) doc->selection_rect = doc->mask_rect;

    show_wait_cursor();
    const AutoPainted painted = paint(window_stroke_target(*doc), doc->selection_rect);
    InitCursor();
    show_painted(*doc, painted.changed);
}

}  // namespace

void auto_paint_command(std::optional<int32_t> count) {
    paint_selection([&](const StrokeTarget& target, const Rect& rect) {
        // Without a count the dabs appear one by one at a set pace until the user stops them. With
        // one they run unpaced and are shown only now and then.
        if (!count) return run_auto_painting(target, rect, DabsShown::at_once, paced_until_click(dabs_per_second));
        return run_auto_painting(target, rect, DabsShown::now_and_then, [&](int32_t dabs) {
            return dabs >= *count || check_user_abort() || is_mouse_down_pending();
        });
    });
}

void scatter_command(std::optional<int32_t> count) {
    paint_selection([&](const StrokeTarget& target, const Rect& rect) {
        // Built even when count is empty, but called only when it is set, so *count is never read
        // from an empty optional.
        const StopTest counted = [&](int32_t stamps) { return stamps >= *count || check_user_abort(); };
        return scatter_recorded_stroke(target, rect, count ? counted : paced_until_click(stamps_per_second));
    });
    // Stamp mode is switched off even if paint_selection returned early.
    set_stamp_mode(false);
}

void stroke_template_command() {
    ImageDoc* doc = current_doc();
    if (!doc || !succeeded(check_stroke_template_effect(*doc)) || !check_brush(*doc)) return;
    show_wait_cursor();
    const Result<Rect> painted = run_stroke_template_effect(*doc, load_stroke_template(), {}, progress_dialog());
    // A failed effect leaves the document unmarked and not redrawn, but the menus are updated in
    // either case.
    if (succeeded(painted)) show_painted(*doc, *painted);
    update_menus();
}

}  // namespace velloro

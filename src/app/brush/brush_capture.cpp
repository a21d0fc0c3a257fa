/*
 * Routes a press of the brush to a stamp of the recorded stroke, a straight line or a freehand
 * stroke, and carries a freehand one to its end. The two closures of its Tracking share that
 * stroke. Samples go from the pen spool through the smoother in window coordinates, are mapped to
 * the picture, and then reach the engine. The mode is held partly in straight_lines and partly in
 * recorded_stroke(), where stamping takes precedence.
 */
#include "app/brush/brush_capture.h"

#include "app/brush/pen_spool.h"
#include "app/brush/straight_lines.h"
#include "app/document/documents.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/preferences.h"
#include "engine/brush/place_dab.h"
#include "engine/brush/stroke.h"
#include "engine/brush/stroke_smoother.h"
#include "engine/view/view_mapping.h"
#include "resources/materials/painting.h"

namespace velloro {
namespace {

bool straight_lines = false;

class FreehandStroke {
public:
    // Building the smoother starts the spool, so the constructor may wait a moment for the first
    // sample.
    FreehandStroke(const StrokeTarget& target, const EventRecord& press)
        : target_(target), smoother_(start_pen_spool_at(press)) {}

    // Samples that come meanwhile wait for the next call, so that the screen and the release get their turn.
    void track_brush_stroke() {
        for (auto sample = pump_and_pop_pen_sample(); sample; sample = pop_pen_sample()) {
            if (const std::optional<StrokePoint> point = smoother_.add(*sample)) paint_to(*point);
        }
        // The smoother may have held back every sample so far, and then there is no stroke to
        // redraw.
        if (begun_) redraw_pending_dabs(target_);
    }

    void end_brush_stroke() {
        // The order matters: disabling keeps out samples from after the release, tracking then
        // empties the queue, and stopping would throw away whatever was still in it.
        disable_pen_spool();
        track_brush_stroke();
        stop_pen_spool();
        // Brings the stroke up to the smoother's last point. After a click too short to yield a
        // point, this call is the one that begins the stroke, so there is one to finish.
        paint_to(smoother_.last());
        finish_brush_stroke(target_);
    }

private:
    void paint_to(const StrokePoint& in_window) {
        const StrokePoint point = in_window.moved_to(fixpoint_window_to_doc(target_.doc, in_window.position()));
        if (std::exchange(begun_, true)) {
            add_stroke_point(target_, point);
        } else {
            begin_stroke(target_, point);
        }
    }

    StrokeTarget target_;
    StrokeSmoother smoother_;
    bool begun_ = false;
};

}  // namespace

bool check_brush(const ImageDoc& doc) {
    switch (find_brush_obstacle(doc)) {
    case BrushObstacle::none: return true;
    case BrushObstacle::stale_dabs: stop_alert_centred(AlertBox::stale_dabs); break;
    case BrushObstacle::no_clone_source: stop_alert_centred(AlertBox::no_clone_source); break;
    case BrushObstacle::no_wet_layer: stop_alert_centred(AlertBox::no_wet_layer); break;
    }
    return false;
}

std::optional<Tracking> begin_brush_stroke(const StrokeTarget& target, const EventRecord& event) {
    if (recorded_stroke().stamp_mode) {
        // Shift without Command never gets here from the brush tool, which takes it for setting
        // the clone source.
        const bool centred = !(event.modifiers.command && event.modifiers.shift);
        stamp_recorded_stroke(target, point_window_to_doc_fixed(target.doc, event.where), centred);
        update_menus();
        return std::nullopt;
    }
    return straight_lines ? press_for_straight_line(target, event) : begin_freehand_stroke(target, event);
}

Tracking begin_freehand_stroke(const StrokeTarget& target, const EventRecord& event) {
    set_brush_cursor();
    const auto stroke = std::make_shared<FreehandStroke>(target, event);
    return {[stroke](const EventRecord&) { stroke->track_brush_stroke(); },
            [stroke](const EventRecord&) { stroke->end_brush_stroke(); }};
}

void finish_brush_stroke(const StrokeTarget& target) {
    end_stroke(target);
    if (prefs().warn_outside_selection && !run_state().playing_script && stroke_missed_selection(target.doc)) {
        caution_alert_centred(AlertBox::stroke_missed_selection);
    }
    update_menus();
}

bool straight_line_mode() { return straight_lines; }

void set_straight_line_mode(bool on) {
    straight_lines = on;
    // A line start that is still waiting for its second click must not stay marked across a change
    // of mode.
    if (current_doc()) erase_line_start_marker(*current_doc());
    update_menus();
}

void record_next_stroke() {
    recorded_stroke().record_next_stroke = true;
    // begin_brush_stroke looks at stamp mode first, so with it left on the next press would stamp
    // and there would be no stroke to record.
    set_stamp_mode(false);
}

void set_stamp_mode(bool on) {
    recorded_stroke().stamp_mode = on;
    update_menus();
}

}  // namespace velloro

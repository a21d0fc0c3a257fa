// The freehand tool: a stroke becomes an outline or a band, or with Shift reshapes a selected outline.
#include "app/brush/pen_spool.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_tools.h"
#include "engine/brush/stroke_smoother.h"
#include "engine/outlines/reshape.h"
#include "engine/view/view_mapping.h"
#include "kit/session.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

// Read when a stroke ends, so a toggle during the stroke still counts for it.
ReshapeMode reshape_mode = ReshapeMode::splice;

// A resting pen would use up the outline's points.
bool has_barely_moved(const StrokePoint& from, const StrokePoint& to) {
    // Both places are rounded to pixels first. From (10, 10), a move to (11, 10) gives 1 and is
    // skipped; a move to (11, 11) gives 2 and is kept.
    const Point moved = nearest_pixel(to.position()) - nearest_pixel(from.position());
    return std::abs(moved.h) + std::abs(moved.v) < 2;
}

// Collects the pen's samples from a press until its release, in the document's port.
class StrokeCapture {
public:
    StrokeCapture(const ImageDoc& doc, const EventRecord& press) : doc_(doc), smoother_(start_pen_spool_at(press)) {}
    // A copy would stop the pen spool a second time when it was destroyed.
    StrokeCapture(const StrokeCapture&) = delete;
    ~StrokeCapture() { stop_pen_spool(); }

    void take_samples() {
        // Empties the spool, so one call can take several samples.
        while (const std::optional<StrokePoint> sample = pump_and_pop_pen_sample()) {
            // Measured from the smoother's last point, not from the previous sample. Skipped
            // samples never reach the smoother, so a slow drift adds up until it counts.
            if (has_barely_moved(smoother_.last(), *sample)) continue;
            if (const std::optional<StrokePoint> point = smoother_.add(*sample)) append(*point);
        }
    }

    // The order matters: the spool takes no more, what it still holds is drained, and then the
    // smoother's last point closes the stroke. The trail is invalidated while working_ still has
    // its points. Call it once, since it moves them out.
    WorkingOutline finish() {
        disable_pen_spool();
        take_samples();
        append(smoother_.last());
        invalidate_trail(doc_, working_);
        return std::move(working_);
    }

private:
    void append(const StrokePoint& point) {
        if (!working_.append(fixpoint_window_to_doc(doc_, point.position()), point.pressure)) return;
        // Draws just the newest segment. The first point has no partner, and asking the span for
        // two of one would be undefined.
        draw_trail(doc_, std::span(working_.points).last(std::min(working_.count(), 2)));
    }

    const ImageDoc& doc_;
    StrokeSmoother smoother_;
    WorkingOutline working_;
};

void finish_freehand_outline(ImageDoc& doc, const WorkingOutline& stroke, CombineMode mode) {
    auto outline = mode == CombineMode::pressure_band ? make_pressure_band(stroke) : close_working_outline(stroke);
    if (outline) add_drawn_outline(doc, std::move(*outline), mode);
}

void finish_reshape_stroke(ImageDoc& doc, const WorkingOutline& stroke) {
    OutlineList reshaped = doc.outlines;
    // Works on a copy, so a stroke that reshapes nothing beeps and leaves the document as it was.
    if (!reshape_outlines(reshaped, stroke, reshape_mode)) return SysBeep();
    change_outlines(doc, [&](OutlineList& list) { list = std::move(reshaped); });
}

class FreehandTool : public OutlineTool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        const Modifiers keys = event.modifiers;
        // Control alone asks for a band; with Command as well, combine_mode_of decides.
        const CombineMode mode = keys.control && !keys.command ? CombineMode::pressure_band : combine_mode_of(keys);
        // Shared by both callbacks. When the last of them is destroyed, the capture goes too and
        // stops the spool.
        const auto capture = std::make_shared<StrokeCapture>(doc, event);
        prepare_for_drawing(doc, keys.command || keys.shift);
        set_outline_tool_cursor(keys.shift ? CombineMode::replace : mode, Cursor::freehand);
        return Tracking{[capture](const EventRecord&) { capture->take_samples(); },
                        [&doc, capture, mode, reshapes = keys.shift](const EventRecord&) {
                            const WorkingOutline stroke = capture->finish();
                            reshapes ? finish_reshape_stroke(doc, stroke) : finish_freehand_outline(doc, stroke, mode);
                        }};
    }

    void adjust_cursor(ImageDoc&, const EventRecord& event) override {
        set_outline_tool_cursor(combine_mode_of(event.modifiers), Cursor::freehand);
    }
};

}  // namespace

std::unique_ptr<Tool> make_freehand_tool() { return std::make_unique<FreehandTool>(); }

void toggle_reshape_mode() {
    reshape_mode = reshape_mode == ReshapeMode::splice ? ReshapeMode::smooth : ReshapeMode::splice;
}

}  // namespace velloro

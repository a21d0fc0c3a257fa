/*
 * Chained clicks paint strokes, each starting where the one before it ended. The first press only
 * opens `chain` and puts up its marker; while the chain lasts, a further press hides the marker
 * and drags an inverted line, and the release paints the stroke. The moving start is line_start in
 * the undo state, while `chain` keeps the very first point, which closing returns to. Erasing the
 * marker drops the chain, so the next press starts a new one.
 */
#include "app/brush/straight_lines.h"

#include "app/brush/brush_capture.h"
#include "app/document/redraw.h"
#include "engine/brush/stroke.h"
#include "engine/brush/stroke_smoother.h"
#include "engine/image/undo.h"
#include "engine/view/view_mapping.h"
#include "kit/drawing.h"

namespace velloro {
namespace {

// Where the next line starts is part of the undo state.
struct LineChain {
    FixedPoint first_point;
    bool marker_shown = true;
};

std::optional<LineChain> chain;

// Reads the chain without a test, so callers must make sure there is one.
Rect marker_rect(const ImageDoc& doc) {
    constexpr int reach = 6;
    return Rect::around(fixpoint_doc_to_window_rounded(doc, chain->first_point), reach);
}

// The exchange lets only the first call invalidate the window; the chain itself goes on.
void hide_marker(const ImageDoc& doc) {
    if (chain && std::exchange(chain->marker_shown, false)) inval_window_rect(doc, marker_rect(doc));
}

// At full pressure, and slowly: about a pixel a tick.
void paint_line_to(const StrokeTarget& target, FixedPoint end) {
    constexpr uint32_t start_ticks = 1000;
    const FixedPoint start = undo_state().line_start;
    const Fixed length = distance_between(start, end);
    // A press released on the line's own start, or closing a chain that is already back at its
    // first point, paints nothing.
    if (length == 0) return;
    begin_stroke(target, {start.x, start.y, start_ticks});
    // A line of 40.5 pixels ends at tick 1041. The extra 1 keeps the end later than the start when
    // the length is under a pixel and its floor is 0.
    add_stroke_point(target, {end.x, end.y, start_ticks + 1 + fixed_floor(length)});
    finish_brush_stroke(target);
    undo_state().line_start = end;
}

class RubberBand {
public:
    explicit RubberBand(const ImageDoc& doc)
        : doc_(doc), anchor_(fixpoint_doc_to_window_rounded(doc, undo_state().line_start)) {}

    Point end_for(const EventRecord& event) const {
        const Point snapped = fixpoint_doc_to_window_rounded(doc_, snapped_doc_point(doc_, event.where));
        return event.modifiers.shift ? constrain_line_45(anchor_, snapped) : snapped;
    }

    void show(std::optional<Point> end) {
        if (end == shown_end_) return;
        const ClipScope clip(doc_.image_area);
        PenMode(TransferMode::pat_xor);
        // Drawing a line twice in xor restores the pixels, so the old line is repeated to remove
        // it before the new one is drawn. Without a new end this only erases.
        for (const std::optional<Point>& line_end : {std::exchange(shown_end_, end), end}) {
            if (!line_end) continue;
            MoveTo(anchor_);
            LineTo(*line_end);
        }
        PenNormal();
    }

private:
    const ImageDoc& doc_;
    Point anchor_;
    std::optional<Point> shown_end_;
};

}  // namespace

std::optional<Tracking> press_for_straight_line(const StrokeTarget& target, const EventRecord& event) {
    if (!chain) {
        chain = {snapped_doc_point(target.doc, event.where)};
        undo_state().line_start = chain->first_point;
        draw_line_start_marker(target.doc);
        return std::nullopt;
    }
    hide_marker(target.doc);
    // Shared, since both handlers must work on the same record of which line is on the screen.
    const auto band = std::make_shared<RubberBand>(target.doc);
    return Tracking{[band](const EventRecord& moved) { band->show(band->end_for(moved)); },
                    [band, target](const EventRecord& release) {
                        // The band goes before the stroke is painted; inverting it afterwards
                        // would leave a trace over the new pixels.
                        band->show(std::nullopt);
                        paint_line_to(target, snapped_doc_point(target.doc, band->end_for(release)));
                    }};
}

bool close_straight_lines(const StrokeTarget& target) {
    if (!chain) return false;
    // Copied first, because erasing the marker resets the chain.
    const FixedPoint first_point = chain->first_point;
    erase_line_start_marker(target.doc);
    paint_line_to(target, first_point);
    return true;
}

void draw_line_start_marker(const ImageDoc& doc) {
    if (!chain || !chain->marker_shown) return;
    const Rect cross = marker_rect(doc), ring = cross.inset(3, 3);
    const ClipScope clip(doc.image_area);
    RGBForeColor(white_pixel);
    PaintOval(ring);
    RGBForeColor(black_pixel);
    FrameOval(ring);
    PaintRect(cross.inset(6, 0));
    PaintRect(cross.inset(0, 6));
}

void erase_line_start_marker(const ImageDoc& doc) {
    hide_marker(doc);
    chain.reset();
}

}  // namespace velloro

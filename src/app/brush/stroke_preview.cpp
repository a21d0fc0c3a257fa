/*
 * Paints a stored stroke on a small canvas and repaints it when the brush, the colours or the
 * background change. A press on the canvas starts a live stroke with the palette itself as its
 * StrokeView, so the engine calls back into redraw, draw_dot and note_point, and the last of these
 * replaces the stored points. While `busy` is set, idle and mouse_up pass events to that stroke.
 * The sample is global state shared by the swatches, the painting and the preferences, which are
 * written on quitting if it has changed.
 */
#include "app/brush/stroke_preview.h"

#include "app/brush/brush_capture.h"
#include "app/brush/brush_notices.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/preferences.h"
#include "engine/brush/dab_set.h"
#include "engine/libraries/preview_canvas.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/common.h"
#include "resources/materials/stroke_preview.h"

namespace velloro {
namespace {

namespace Item = StrokePreviewItem;

// Swatch n shows the background of kind n.
constexpr int swatch_count = 5;
constexpr int swatch_gap = 2;

// Neighbouring swatches share one gap. In an item 20 high a swatch is 16 wide and the pitch is 18,
// so they begin at 2, 20, 38 and so on.
int swatch_pitch(const Rect& item) { return item.height() - swatch_gap; }

Rect swatch_rect(const Rect& item, int swatch) {
    const Rect first = Rect::at(item.left, item.top, item.height(), item.height()).inset(swatch_gap, swatch_gap);
    return first.offset((swatch - 1) * swatch_pitch(item), 0);
}

void paint_rect(const Rect& rect, Pixel colour) {
    RGBForeColor(colour);
    PaintRect(rect);
}

void draw_background_swatches(const Rect& item) {
    constexpr int stripe_width = 3;
    // Kind 0 has no swatch of its own, so the first one is marked for it.
    const int marked = std::max(static_cast<int>(sample_stroke().background_kind), 1);
    paint_rect(item, Theme::well);
    // Painted before the swatches, which then cover its middle and leave a frame as wide as the
    // gap.
    paint_rect(swatch_rect(item, marked).inset(-swatch_gap, -swatch_gap), Theme::accent);
    for (int swatch = 1; swatch <= swatch_count; ++swatch) {
        lay_background(sample_stroke(), static_cast<BackgroundKind>(swatch), swatch_rect(item, swatch), stripe_width,
                       paint_rect);
    }
}

class StrokePreview : public DialogPalette, private StrokeView {
public:
    explicit StrokePreview(ImageDocPtr canvas)
        : DialogPalette(Dialog::stroke_preview, PaletteKind::stroke_preview), canvas_(std::move(canvas)) {
        canvas_->image_area = item_rect(window(), Item::canvas);
        // The item's own rectangle is ignored: redraw wants canvas coordinates, so the whole
        // canvas is passed.
        set_user_item(window(), Item::canvas, [this](const Rect&) { redraw(canvas_->bounds()); });
        set_user_item(window(), Item::backgrounds, draw_background_swatches);
        const PreviewPainting background_only(*canvas_, sample_stroke());
    }

    // A hidden palette catches up when it is next shown. A script has the brush and the random numbers to itself.
    void paint_sample() {
        // Recorded even when nothing is painted, so that update can make up for it. It starts out
        // true, which makes the first update paint the sample.
        missed_a_change_ = !visible() || run_state().playing_script;
        if (missed_a_change_ || busy) return;
        // With a stale dab set the canvas keeps its old picture, but both items are still redrawn,
        // so a new choice of swatch shows.
        if (!dab_set_is_stale()) paint_sample_stroke(*canvas_, sample_stroke());
        invalidate_item(window(), Item::canvas);
        invalidate_item(window(), Item::backgrounds);
    }

    void update() override {
        // Comes before DrawDialog, so that the canvas is up to date when its item is drawn.
        if (missed_a_change_) paint_sample();
        DrawDialog(window());
        RGBForeColor(Theme::border);
        FrameRect(canvas_->image_area.inset(-1, -1));
    }

    Tick idle(const EventRecord& event) override {
        if (!busy) return DialogPalette::idle(event);
        const PortScope port(window());
        tracking_.idle(event);
        return 0;
    }

    void mouse_up(const EventRecord& event) override {
        // A release that did not begin as a stroke on the canvas ends here.
        if (!std::exchange(busy, false)) return;
        const PortScope port(window());
        // The handlers are moved out, run and then destroyed. painting_ must outlast them, since
        // the stroke is still being finished on its canvas.
        std::exchange(tracking_, {}).mouse_up(event);
        painting_.reset();
        invalidate_item(window(), Item::canvas);
    }

    void adjust_cursor(const EventRecord& event) override {
        canvas_->image_area.contains(event.where) ? set_brush_cursor() : InitCursor();
    }

    MouseRegion mouse_region(Point local, bool over_window) override {
        return {canvas_->image_area, over_window && canvas_->image_area.contains(local)};
    }

private:
    void item_hit(int item, const EventRecord& event) override {
        // The canvas returns early: repainting the sample would paint over the stroke that has
        // just begun.
        if (item == Item::canvas) return begin_drawing(event);
        SampleStroke& stroke = sample_stroke();
        if (item == Item::backgrounds) {
            const Rect rect = item_rect(window(), item);
            // In an item 20 high, a click 25 from the left gives (25 - 2) / 18 = 1, the second
            // swatch. The gap to the right of a swatch counts as part of it, and the clamp takes
            // clicks beyond either end to the nearest swatch.
            const int index = (event.where.h - rect.left - swatch_gap) / swatch_pitch(rect);
            stroke.background_kind = static_cast<BackgroundKind>(std::clamp(index + 1, 1, swatch_count));
        } else if (item == Item::take_colours) {
            stroke.background_colour_a = paint_colours().secondary_colour & colour_bits;
            stroke.background_colour_b = paint_colours().current_colour & colour_bits;
        }
        paint_sample();
    }

    // Freehand, whatever the Strokes menu says.
    void begin_drawing(const EventRecord& press) {
        if (dab_set_is_stale()) {
            check_brush(*canvas_);
            return;
        }
        // Must be in place before the stroke begins, and is shown at once so that the old sample
        // disappears.
        painting_.emplace(*canvas_, sample_stroke());
        redraw(canvas_->bounds());
        tracking_ = begin_freehand_stroke({*canvas_, *this}, press);
        busy = true;
    }

    void redraw(const Rect& painted) override {
        const PortScope port(window());
        draw_doc_rect(*canvas_, painted, {.is_preview = true});
    }

    void draw_dot(FixedPoint position) override {
        const Point point = fixpoint_doc_to_window_rounded(*canvas_, position);
        // Clipped to the canvas, so that a dot at its edge does not invert the palette around it.
        InvertRect(Rect::at(point.h, point.v, 2, 2).intersect(canvas_->image_area));
    }

    void note_point(const StrokePoint& point, bool first) override {
        std::vector<StrokePoint>& points = sample_stroke().points;
        // The first point discards the old sample. Once the limit is reached, further points are
        // dropped, so a long stroke keeps its beginning.
        if (first) points.clear();
        if (points.size() < SampleStroke::most_points) points.push_back(point);
    }

    ImageDocPtr canvas_;
    bool missed_a_change_ = true;
    std::optional<PreviewPainting> painting_;  // these two while the user draws
    Tracking tracking_;
};

}  // namespace

void create_stroke_preview_palette() {
    load_sample_stroke(prefs_file()->map().find(sample_stroke_type, preferred_sample_stroke_id));
    ImageDocPtr canvas = new_preview_canvas();
    // Without a canvas there is no palette, and nothing is subscribed.
    if (!canvas) return error_alert(Message::out_of_memory);

    auto& preview = static_cast<StrokePreview&>(open_palette(std::make_unique<StrokePreview>(std::move(canvas))));
    // Holds a plain reference, so the palette has to live as long as this subscription.
    notice::brush_changed.subscribe([&preview] { preview.paint_sample(); });
    notice::colours_changed.subscribe(redraw_stroke_preview);
    // The capture copies the sample as it was loaded, for comparison at the end; an unchanged
    // sample leaves the preferences file alone.
    notice::quitting.subscribe([stored = sample_stroke()] {
        if (sample_stroke() == stored) return;
        update_prefs_file([](ResourceMap& file) { save_sample_stroke(file, sample_stroke()); });
    });
}

}  // namespace velloro

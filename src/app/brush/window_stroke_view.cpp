#include "app/brush/window_stroke_view.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/preferences.h"
#include "engine/brush/clone_source.h"
#include "engine/view/view_mapping.h"
#include "kit/drawing.h"

namespace velloro {
namespace {

// In the clone source's window. Inverting it again takes it away.
void invert_crosshair(Point in_source) {
    constexpr int arm = 8;
    const ImageDoc* source = clone_state().clone_source_doc;
    if (!source || !window_of(*source)) return;
    const PortScope port(window_of(*source));
    const ClipScope clip(source->image_area);
    const Point centre = point_doc_to_window(*source, in_source);
    InvertRect(Rect::at(centre.h - arm, centre.v, 2 * arm + 1, 1));
    InvertRect(Rect::at(centre.h, centre.v - arm, 1, 2 * arm + 1));
}

// The crosshair is off the screen whenever the picture is drawn, since the two may share a window.
class WindowStrokeView : public StrokeView {
public:
    void redraw(const Rect& painted) override {
        show_crosshair(std::nullopt);
        render_doc_rect(*doc_, painted);
        show_crosshair(clone_point_);
    }

    void draw_clone_cursor(Point in_source) override {
        if (prefs().show_clone_cursor) clone_point_ = in_source;
    }

    void erase_clone_cursor() override {
        clone_point_.reset();
        show_crosshair(std::nullopt);
    }

    // The window is not updated before the release, so the dot lasts as long as the stroke.
    void draw_dot(FixedPoint position) override {
        if (run_state().playing_script) return;
        const Point point = fixpoint_doc_to_window_rounded(*doc_, position);
        const Rect dot = Rect::at(point.h, point.v, 2, 2).intersect(doc_->image_area);
        const PortScope port(window_of(*doc_));
        InvertRect(dot);
        inval_window_rect(*doc_, dot);
    }

    void show(const ImageDoc& doc) { doc_ = &doc; }

private:
    void show_crosshair(std::optional<Point> point) {
        if (crosshair_) invert_crosshair(*crosshair_);
        crosshair_ = point;
        if (crosshair_) invert_crosshair(*crosshair_);
    }

    const ImageDoc* doc_ = nullptr;
    std::optional<Point> clone_point_;
    std::optional<Point> crosshair_;  // where it is on the screen
};

}  // namespace

StrokeTarget window_stroke_target(ImageDoc& doc) {
    static WindowStrokeView view;
    view.show(doc);
    return {doc, view};
}

}  // namespace velloro

/*
 * Shows part of an effect's result in a dialog item and lets the user drag it to other parts. The
 * owner's render callback fills a pixel buffer for the visible rectangle, and drawing only copies
 * that buffer, so it has to be rendered anew whenever the settings change. While dragging, the
 * buffer holds plain image pixels until the release. Two free functions, for drawing a framed
 * picture and for fitting a shape into a space, serve other previews too.
 */
#include "app/effects/preview_pane.h"

#include "app/toolkit/alerts.h"
#include "engine/image/image_doc.h"
#include "kit/cursors.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/document/cursors.h"

namespace velloro {

// The inset of 1 leaves room for the frame, which is drawn outside the pane's rectangle.
EffectPreview::EffectPreview(DialogPtr dialog, int item, const ImageDoc& image, const Rect& source_rect, Render render)
    : dialog_(dialog),
      image_(image),
      source_rect_(source_rect),
      render_(std::move(render)),
      pane_rect_(item_rect(dialog, item).inset(1, 1)),
      pixels_(pane_rect_.width(), pane_rect_.height()) {
    set_user_item(dialog, item, [this](const Rect&) { draw_effect_preview(); });
}

void EffectPreview::invalidate_preview() {
    const Result<> rendered = render_(shown_rect(), pixels_);
    // The previous state is kept so that the alert appears only when rendering starts to fail, not
    // at every change while it goes on failing.
    const bool failed_before = std::exchange(suppress_, !rendered);
    if (suppress_) std::ranges::fill(pixels_.pixels(), grey_pixel(128));
    HiliteControl(dialog_, ok_item, !suppress_);
    const PortScope port(dialog_);
    InvalRect(pane_rect_);
    if (suppress_ && !failed_before) error_alert(rendered.failure());
}

void EffectPreview::track_preview_cursor(Point local) const {
    pane_rect_.contains(local) ? SetCursor(Cursor::hand) : InitCursor();
}

// The effect is only worked out again at the end: meanwhile the pane shows the picture as it is.
void EffectPreview::drag_preview_pan(Point local) {
    const PortScope port(dialog_);
    SetCursor(Cursor::hand);
    while (StillDown()) {
        const Point moved = GetMouse() - local;
        if (moved == Point{}) continue;
        local = local + moved;
        // Subtracted so that the picture follows the hand: dragging right by 10 shows what lies 10
        // pixels further left.
        pan_ = pan_ - moved;
        const Rect shown = shown_rect();
        // Takes back the limited offset. Otherwise a drag beyond the edge would add up, and would
        // have to be undone before the picture moved again.
        pan_ = shown.top_left() - source_rect_.top_left();
        for (int y = 0; y < shown.height(); ++y) {
            read_pixel_row(image_.canvas, shown.top + y, shown.left, pixels_.row(y).first(shown.width()));
        }
        draw_effect_preview();
    }
    invalidate_preview();
}

Rect EffectPreview::shown_rect() const {
    // A source smaller than the pane is shown whole, which leaves an upper limit of 0 for the pan.
    const int width = std::min(pixels_.width(), source_rect_.width());
    const int height = std::min(pixels_.height(), source_rect_.height());
    return Rect::at(source_rect_.left + std::clamp(pan_.h, 0, source_rect_.width() - width),
                    source_rect_.top + std::clamp(pan_.v, 0, source_rect_.height() - height), width, height);
}

void EffectPreview::draw_effect_preview() const { draw_framed(pixels_, pane_rect_); }

void draw_framed(const PixelImage& picture, const Rect& rect) {
    CopyBits(picture.pixmap(), rect);
    RGBForeColor(Theme::border);
    FrameRect(rect.inset(-1, -1));
    RGBForeColor(black_pixel);
}

Rect fit_preview(const Rect& area, const Rect& space) {
    // An empty area has no shape, and its sides would be divisors below.
    if (area.empty()) return space;
    // Scales one side by the ratio of the other, rounded to nearest. An area of 400 by 200 in a
    // space of 100 by 100 gives a width of 200, cut to 100, and a height of 50.
    const auto fitted = [](int length, int scaled, int unscaled, int most) {
        return std::clamp((length * scaled + unscaled / 2) / unscaled, 1, most);
    };
    const int width = fitted(area.width(), space.height(), area.height(), space.width());
    const int height = fitted(area.height(), space.width(), area.width(), space.height());
    return Rect::at(space.left + (space.width() - width) / 2, space.top + (space.height() - height) / 2, width, height);
}

}  // namespace velloro

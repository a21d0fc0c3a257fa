// The pane of an effect dialog: a part of the result, pixel for pixel, which the user drags to see other parts.
#pragma once

#include "base/result.h"
#include "kit/dialogs.h"

namespace velloro {

struct ImageDoc;

class EffectPreview {
public:
    // Fills the whole pane, with the result for that rectangle of the image in its top left.
    using Render = std::function<Result<>(const Rect& shown, PixelImage& pane)>;

    // The user can see any part of `source_rect`. The pane takes over the drawing of the item.
    EffectPreview(DialogPtr dialog, int item, const ImageDoc& image, const Rect& source_rect, Render render);
    EffectPreview(const EffectPreview&) = delete;

    // Renders it anew. While that fails the pane is grey, and OK is disabled.
    void invalidate_preview();

    void track_preview_cursor(Point local) const;
    void drag_preview_pan(Point local);

private:
    Rect shown_rect() const;
    void draw_effect_preview() const;

    DialogPtr dialog_;
    const ImageDoc& image_;
    Rect source_rect_;
    Render render_;
    Rect pane_rect_;
    PixelImage pixels_;
    Point pan_;
    bool suppress_ = false;
};

// The frame lies just outside the rectangle.
void draw_framed(const PixelImage& picture, const Rect& rect);

// The largest rectangle of the area's shape that fits into the middle of the space; at least a pixel each way.
Rect fit_preview(const Rect& area, const Rect& space);

}  // namespace velloro

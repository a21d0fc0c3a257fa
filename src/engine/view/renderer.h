// Composes a document for the screen, tile by tile: the canvas, then wet paint, tracing paper or the preview of a tone
// effect, the mask's tint, the floater and the grid.
#pragma once

#include <functional>

#include "engine/image/image_doc.h"

namespace velloro {

// The colour in which a mask is shown as a tint.
Pixel& mask_overlay_colour();

struct RenderOptions {
    bool is_current = false;  // only the current document shows its floater and its tracing paper
    bool is_preview = false;  // the stroke preview shows no grid and no tone effect either
    bool self_reduce = true;  // a reduced view is sampled here, not left to whoever copies the pixels
};

// Whether the clone source could be shown under this document.
bool tracing_paper_possible(const ImageDoc& doc);

class ViewRenderer {
public:
    ViewRenderer(const ImageDoc& doc, const RenderOptions& options);

    // Calls visit(part, window_rect) for each tile's part of the rectangle, as far as it is in view. In a reduced view
    // the parts are widened to whole window pixels; in an enlarged one they may reach beyond the image area.
    void for_each_part(const Rect& rect, const std::function<void(const Rect&, const Rect&)>& visit) const;

    // The pixels to stretch over that part's window rectangle. They last until the next call.
    PixMap compose(const Rect& part);

private:
    using Buffer = std::array<Pixel, tile_pixel_count>;

    bool shows_wet_paint(const Rect& part) const;
    std::span<Pixel> sample(const TiledStore& store, const Rect& part, Buffer& buffer) const;
    void compose_canvas(const Rect& part);
    void compose_floater(const Rect& part, const Rect& overlap);
    void compose_grid(const Rect& tile);
    Pixel* composed_pixel(const Rect& area, Point point);

    const ImageDoc& doc_;
    int step_;  // every step-th pixel is composed
    bool floater_;
    bool grid_;
    bool tint_;
    bool tone_;
    bool tone_in_selection_;
    bool tracing_;
    alignas(64) Buffer offscreen_;
    alignas(64) Buffer scratch_;
};

}  // namespace velloro

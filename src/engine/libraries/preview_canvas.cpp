/*
 * Makes the preview's canvas, lays its background and plays the sample stroke on it with the
 * current brush. The life of a PreviewPainting frames the stroke: the background comes first, then
 * the wet store, then the paint, and drying comes last.
 */
#include "engine/libraries/preview_canvas.h"

#include "engine/brush/stroke.h"
#include "engine/brush/variant.h"
#include "engine/brush/wet_layer.h"

namespace velloro {

ImageDocPtr new_preview_canvas() {
    ImageDocPtr canvas = new_bare_image_doc(SampleStroke::canvas_height, SampleStroke::canvas_width);
    if (canvas) {
        canvas->no_undo = true;
        canvas->paper_colour = white_pixel;
    }
    return canvas;
}

void lay_background(const SampleStroke& stroke, BackgroundKind kind, const Rect& area, int stripe_width,
                    const std::function<void(const Rect&, Pixel)>& fill) {
    if (kind == BackgroundKind::colour_b) return fill(area, stroke.background_colour_b);
    if (kind == BackgroundKind::black) return fill(area, black_pixel);
    fill(area, stroke.background_colour_a);
    if (kind != BackgroundKind::columns && kind != BackgroundKind::rows) return;

    const bool columns = kind == BackgroundKind::columns;
    // Stripes of the second colour start one stripe in and leave every other one in the first. An
    // area 40 wide with stripes of 12 gets 12 to 24 and 36 to 40, the last cut by the
    // intersection. The width must be above zero, or the loop would not advance.
    for (int start = stripe_width; start < (columns ? area.width() : area.height()); start += 2 * stripe_width) {
        const Rect stripe = columns ? Rect::at(area.left + start, area.top, stripe_width, area.height())
                                    : Rect::at(area.left, area.top + start, area.width(), stripe_width);
        fill(stripe.intersect(area), stroke.background_colour_b);
    }
}

PreviewPainting::PreviewPainting(ImageDoc& canvas, const SampleStroke& stroke) : canvas_(canvas) {
    constexpr int stripe_width = 12;
    lay_background(stroke, stroke.background_kind, canvas.bounds(), stripe_width, [&](const Rect& rect, Pixel colour) {
        fill_image_rect(canvas, rect, colour, FillMode::whole_pixels);
    });
    if (current_variant_stroke_block().wet) static_cast<void>(add_wet_store(canvas));  // without it nothing is painted
}

PreviewPainting::~PreviewPainting() {
    // Drying has to come before the store is removed. The saved clone state is a member, so it is
    // put back after this body has run.
    dry_wet_layer(canvas_);
    remove_wet_store(canvas_);
}

void paint_sample_stroke(ImageDoc& canvas, const SampleStroke& stroke) {
    // It needs a name: a temporary would be destroyed before the stroke is played.
    const PreviewPainting painting(canvas, stroke);
    play_stroke({canvas}, stroke.points);
}

}  // namespace velloro

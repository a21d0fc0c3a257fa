/*
 * Renders outlines into the mask bytes of the canvas and clears them again. Rendering scales what
 * is already there, so an area has to be cleared to 255 before outlines are drawn into it afresh.
 * The flags mask_state and mask_full_rebuild, with mask_rect, record where data may lie, which
 * lets clear_rendered_mask avoid going over the whole picture each time.
 */
#include "engine/image/mask.h"

#include "base/vectorise.h"
#include "engine/image/image_doc.h"
#include "engine/outlines/coverage.h"
#include "resources/outlines/mask.h"

namespace velloro {
namespace {

VELLORO_VECTORISED void clear_mask_span(std::span<Pixel> run) {
    for (Pixel& pixel : run) pixel |= mask_bits;
}

// Coverage scales the mask byte toward 0; for a cut-out, which has the byte inverted meanwhile, toward 255.
VELLORO_VECTORISED void blend_mask_span(std::span<Pixel> run, const uint8_t* __restrict coverage, bool polarity) {
    // The XOR touches the mask byte alone, so the colour comes through unchanged.
    const Pixel inverted = polarity ? mask_bits : 0;
    for (size_t i = 0; i < run.size(); ++i) {
        // The product can reach 256 at full coverage, which would give -1, hence the limit at 0.
        const auto kept = static_cast<uint16_t>(std::max(255 - coverage[i] * (256 / full_coverage), 0));
        // Adding 127 rounds the division to nearest, and 255 * 255 + 127 = 65152 still fits 16
        // bits. If full_coverage is 16, a coverage of 8 keeps 127 and turns a mask byte of 255
        // into 127; a cut-out turns 0 into 128.
        const auto scaled = static_cast<uint16_t>(mask_of(run[i] ^ inverted) * kept + 127);
        run[i] = with_mask(run[i], scaled / 255) ^ inverted;
    }
}

}  // namespace

void clear_mask_rect(ImageDoc& doc, const Rect& rect, Progress& progress) {
    const Rect area = rect.intersect(doc.bounds());
    if (area.empty()) return;
    const ProgressScope scope(progress, Message::clearing_friskets);
    for_each_tile(area, [&](int, int, const Rect& part) {
        edit_runs(doc.canvas, part, [](std::span<Pixel> run, int, int) { clear_mask_span(run); });
        progress.step(part.top - area.top, area.height());
    });
}

Rect rasterize_outline(ImageDoc& doc, const Outline& outline) {
    Rect written;
    scan_outline(outline, doc.width, doc.height, [&](int y, int left, std::span<const uint8_t> coverage) {
        const Rect row = Rect::at(left, y, static_cast<int>(coverage.size()), 1);
        edit_runs(doc.canvas, row, [&](std::span<Pixel> run, int, int x) {
            // A row may arrive in several runs, so each finds its coverage by its own x.
            blend_mask_span(run, &coverage[x - left], outline.polarity);
        });
        written = written.unite(row);
    });
    return written;
}

Rect render_selected_outlines(ImageDoc& doc, const OutlineList& list, Progress& progress) {
    Rect written;
    // Cut-outs raise the mask back toward 255, so they must follow the outlines they cut into; an
    // outline rendered later would fill them in again.
    for (const bool polarity : {false, true}) {
        for (const Outline& outline : list) {
            if (outline.selected && outline.polarity == polarity)
                written = written.unite(rasterize_outline(doc, outline));
        }
        if (written.empty()) return {};
    }
    return doc.feather_on ? feather_mask(doc, written, doc.feather_radius, progress) : written;
}

Rect clear_rendered_mask(ImageDoc& doc, Progress& progress) {
    // mask_full_rebuild outranks mask_state. With neither set the area is empty and nothing is
    // touched.
    const Rect area = doc.mask_full_rebuild ? doc.bounds() : doc.mask_state ? doc.mask_rect : Rect{};
    clear_mask_rect(doc, area, progress);
    doc.mask_state = doc.mask_full_rebuild = false;
    return area;
}

Rect refresh_mask_from_outlines(ImageDoc& doc, Progress& progress) {
    const Rect cleared = clear_rendered_mask(doc);
    doc.mask_rect = render_selected_outlines(doc, doc.outlines, progress);
    doc.mask_state = true;
    // The old area counts too: where an outline has gone, the picture must be redrawn without it.
    return cleared.unite(doc.mask_rect);
}

// Needs a floater to exist unless floater_has_outlines is set. It renders the frame directly, so
// the document's feathering plays no part.
void add_floater_frame_outline(ImageDoc& doc) {
    if (doc.floater_has_outlines) return;
    ImageDoc& floater = *doc.floater;
    clear_mask_rect(floater, floater.bounds());
    floater.mask_state = floater.mask_full_rebuild = false;
    Outline& frame = floater.outlines.emplace_back(make_rect_outline(floater.bounds()));
    frame.selected = true;
    floater.mask_rect = rasterize_outline(floater, frame);
    doc.floater_has_outlines = true;
}

}  // namespace velloro

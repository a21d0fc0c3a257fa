/*
 * Lifts the selection off the canvas into a small document of its own, the floater, and later puts
 * it back. While it floats, the top left of the selection rectangle says where it stands, and its
 * outlines are counted from its own corner. Floating and dropping both end in dispose_floater, or
 * pass through it, so that flags and undo never refer to a floater that is gone.
 */
#include "engine/image/floater.h"

#include "engine/image/mask.h"
#include "engine/image/row_blends.h"
#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {

ImageDocPtr copy_selected_pixels(const ImageDoc& doc, bool rectangular) {
    const Rect rect = rectangular ? doc.selection_rect : doc.mask_rect;
    ImageDocPtr copy = new_bare_image_doc(rect.height(), rect.width());
    if (!copy) return nullptr;
    copy_pixel_rect(doc.canvas, rect, copy->canvas, {});
    if (!rectangular) {
        copy->outlines = copy_selected_outlines(doc.outlines);
        // Moves the outlines to the copy's own origin: for a rectangle with left at 40, by -40.
        // drop_floater adds the position again.
        offset_selected_outlines(copy->outlines, {to_fixed(-rect.left), to_fixed(-rect.top)});
    }
    return copy;
}

Result<void> float_selection(ImageDoc& doc, bool rectangular, bool copy, Progress& progress) {
    // Outlines that lie wholly beside the picture select nothing.
    if (!rectangular && doc.mask_rect.empty()) return Failure{};
    // Copied before the paper fill wipes out the pixels, and before the old floater goes, so that
    // running out of memory changes nothing in the document.
    ImageDocPtr floater = copy_selected_pixels(doc, rectangular);
    if (!floater) return Message::out_of_memory;
    if (!copy) fill_selection_with_paper(doc, {.rectangular = rectangular}, progress);

    if (rectangular) {
        edit_runs(floater->canvas, floater->bounds(), [](std::span<Pixel> run, int, int) {
            // A rectangle is taken whole, so mask bits copied along with the colours are cleared.
            for (Pixel& pixel : run) pixel &= colour_bits;
        });
    } else {
        // Takes over the mask's bounds as the floater's position before the mask there is cleared.
        doc.selection_rect = doc.mask_rect;
        doc.rect_selection_on = true;
        doc.mask_paint_on = false;
        clear_mask_rect(doc, doc.mask_rect);
    }
    // Must come before the new floater is set, as it resets the pointer and the outline flag.
    dispose_floater(doc);
    doc.floater = std::move(floater);
    doc.floater_has_outlines = !rectangular;
    return {};
}

void paste_floater_into_image(ImageDoc& doc, bool blend, Progress& progress) {
    const Point origin = doc.selection_rect.top_left();
    const Rect rect = doc.floater->bounds().offset(origin);
    // Saves the area while it still shows the old pixels.
    save_undo_rect(doc, rect, progress);
    edit_runs(doc.canvas, rect, [&](std::span<Pixel> run, int y, int x) {
        // Relies on edit_runs giving runs of at most tile_size pixels.
        std::array<Pixel, tile_size> buffer;
        const std::span<Pixel> over(buffer.data(), run.size());
        // From canvas to floater coordinates: with the origin at column 100, column 130 is the
        // floater's 30.
        read_pixel_row(doc.floater->canvas, y - origin.v, x - origin.h, over);
        if (blend) {
            blend_floater_row_masked(doc, run, over);
        } else {
            std::ranges::transform(over, run, run.begin(), keep_mask);
        }
    });
    doc.changed = true;
}

bool drop_floater(ImageDoc& doc, Progress& progress) {
    if (!doc.floater) return false;
    paste_floater_into_image(doc, floater_is_blended(doc), progress);

    OutlineList& outlines = doc.floater->outlines;
    const bool brings_outlines = doc.floater_has_outlines && !outlines.empty();
    if (brings_outlines) {
        // Leaves the floater's outlines as the only selected ones, so the mask is rebuilt from
        // them; the offset below also needs them selected.
        set_all_selected(doc.outlines, false);
        set_all_selected(outlines, true);
        offset_selected_outlines(outlines, {to_fixed(doc.selection_rect.left), to_fixed(doc.selection_rect.top)});
        doc.outlines.splice(doc.outlines.end(), outlines);
        refresh_mask_from_outlines(doc, progress);
        doc.mask_paint_on = doc.mask_display_on = false;
    }
    dispose_floater(doc);
    // Also false when a floater was dropped but had no outlines to bring.
    return brings_outlines;
}

void dispose_floater(ImageDoc& doc) {
    // Undo data made for the floater would have nothing to go back to once it is gone.
    if (undo_state().owner_doc == &doc && undo_state().floater_mode) clear_undo();
    doc.floater.reset();
    doc.floater_active = false;
    doc.floater_has_outlines = false;
}

void fill_floater_colour(ImageDoc& doc, Pixel colour) {
    // The document must have a floater, as the pointer is not checked.
    fill_image_rect(*doc.floater, doc.floater->bounds(), colour, FillMode::colour_only);
}

}  // namespace velloro

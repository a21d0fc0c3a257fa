/*
 * Works out what a command acts on, fills it, and restores canvas pixels that a change should have
 * spared. A rectangular selection, floating or not, wins over outlines shown as a mask. Mask bytes
 * weight both the masked fill and the restoring, so partly selected pixels change in part.
 */
#include "engine/image/selection.h"

#include "engine/image/floater.h"
#include "engine/image/row_blends.h"
#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {

bool has_selection(const ImageDoc& doc) { return has_selected_outline(doc.outlines); }

std::optional<SelectionExtent> peek_selection_extent(const ImageDoc& doc) {
    if (doc.rect_selection_on && doc.floater_active && doc.floater) {
        return SelectionExtent{.rectangular = doc.floater->outlines.empty(), .on_floater = true};
    }
    if (doc.rect_selection_on) return SelectionExtent{};
    if (doc.mask_display_on && !doc.mask_display_kind && has_selection(doc)) {
        return SelectionExtent{.rectangular = false};
    }
    return std::nullopt;
}

SelectionExtent get_selection_extent(ImageDoc& doc) {
    const auto extent = peek_selection_extent(doc);
    if (!extent) doc.selection_rect = doc.bounds();
    return extent.value_or(SelectionExtent{});
}

void fill_rect_under_mask(ImageDoc& doc, const Rect& rect, Pixel colour, FillMode mode, Progress& progress) {
    constexpr int least_pixels_for_progress = 100000;
    Progress& shown = rect.area() >= least_pixels_for_progress ? progress : no_progress();
    const ProgressScope scope(shown, Message::filling);
    // The bits that stay from the old pixel: none for whole pixels, so the mask byte is blended
    // too.
    const Pixel kept = mode == FillMode::whole_pixels ? 0 : mask_bits;
    edit_runs(doc.canvas, rect, shown, [=](std::span<Pixel> run, int, int) {
        for (Pixel& pixel : run) {
            pixel = (pixel & kept) | (blend_argb(pixel, colour, selection_weight(mask_of(pixel))) & ~kept);
        }
    });
}

void fill_selection_with_paper(ImageDoc& doc, SelectionExtent extent, Progress& progress) {
    if (extent.on_floater) {
        save_undo_floater(doc, progress);
        fill_floater_colour(doc, doc.paper_colour);
        return;
    }
    // Undo and fill both work on selection_rect, so it is set before either.
    if (extent.is_mask()) doc.selection_rect = doc.mask_rect;
    save_undo_rect(doc, doc.selection_rect, progress);
    const auto fill = extent.is_mask() ? fill_rect_under_mask : fill_image_rect;
    fill(doc, doc.selection_rect, doc.paper_colour, FillMode::colour_only, progress);
    doc.changed = true;
}

void limit_change_to_selection(ImageDoc& doc, const Rect& rect) {
    // With the canvas as its own undo source there is no earlier state to blend back in.
    if (&undo_source_store(doc) != &doc.canvas) return;
    edit_runs(doc.canvas, rect, [&](std::span<Pixel> run, int y, int x) {
        // A run stays within one tile, so this is long enough.
        std::array<Pixel, tile_size> buffer;
        const std::span<Pixel> saved(buffer.data(), run.size());
        read_pixel_row_preferring_undo(doc, y, x, saved);
        // The run is b, so its present mask byte decides: 0 keeps the change, 255 brings the saved
        // colour back.
        blend_pixel_rows(saved, run, WeightFrom::b);
        std::ranges::copy(saved, run.begin());
    });
}

}  // namespace velloro

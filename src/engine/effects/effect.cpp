/*
 * Runs an effect over a target row by row. apply_effect and preview_effect wrap the target in an
 * EffectRun, the effect calls transform_rows, and that saves undo, hands over copies of the rows,
 * repairs or blends them by the mask and stores them. Where the result goes depends on the run:
 * the preview pane, the image itself, or the undo store when the effect must be able to read the
 * unchanged image throughout.
 */
#include "engine/effects/effect.h"

#include "base/vectorise.h"
#include "engine/image/row_blends.h"
#include "engine/image/selection.h"
#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {
namespace {

VELLORO_VECTORISED void restore_mask_bytes(std::span<const Pixel> old_row, std::span<Pixel> changed) {
    std::ranges::transform(changed, old_row, changed.begin(), keep_mask);
}

// Swaps whole tiles, including pixels outside the target, so the store must hold the old pixels
// there as well. Afterwards the canvas has the result and the store has what Undo needs.
void exchange_with_undo_store(const EffectTarget& target) {
    for_each_tile(target.rect, [&](int column, int row, const Rect&) {
        std::ranges::swap_ranges(target.image->canvas.write_tile(column, row),
                                 target.doc->undo_store.write_tile(column, row));
    });
}

}  // namespace

EffectTarget find_effect_target(ImageDoc& doc) {
    const SelectionExtent extent = get_selection_extent(doc);
    if (extent.on_floater) return {&doc, doc.floater.get(), doc.floater->bounds()};
    // Must come before the return, which takes its rectangle from selection_rect.
    if (extent.is_mask()) doc.selection_rect = doc.mask_rect;
    return {&doc, &doc, doc.selection_rect.intersect(doc.bounds()), extent.is_mask()};
}

bool save_undo_target(const EffectTarget& target, Progress& progress) {
    if (target.on_floater()) {
        save_undo_floater(*target.doc, progress);
    } else {
        save_undo_rect(*target.doc, target.rect, progress);
    }
    // True only if undo is armed for this very document and the document allows it.
    return undo_state().armed && undo_state().owner_doc == target.doc && !target.doc->no_undo;
}

Result<> EffectRun::transform_rows(TextId title, const RowEffect& effect, RowOptions options) {
    // A failed save stops only an effect that samples the canvas, since its result is built in the
    // undo store. Others go on without undo. A preview saves nothing.
    if (!is_preview() && !save_undo_target(target_, progress_) && options.samples_canvas) return Message::out_of_memory;

    const ProgressScope display(progress_, title);
    std::vector<Pixel> old_row(rect().width()), row;
    for (int y = rect().top; y < rect().bottom; ++y) {
        read_pixel_row(image().canvas, y, rect().left, old_row);
        row = old_row;
        effect(y, row);
        // The effect itself may have noticed the stop halfway through the row, so this row is not
        // stored. The check further down comes after storing and keeps a finished row.
        if (stopped_) break;
        (masked() && !options.weighs_mask ? blend_change_by_mask : restore_mask_bytes)(old_row, row);
        store_row(y, row, options);
        progress_.step(y - rect().top, rect().height());
        if (options.stoppable && stop_requested()) break;
    }
    if (is_preview()) return {};
    // This also happens after a stop: rows not reached still hold their saved originals in the
    // store, so the exchange leaves them looking as before.
    if (options.samples_canvas) exchange_with_undo_store(target_);
    if (!target_.on_floater()) target_.doc->changed = true;
    return {};
}

void EffectRun::store_row(int y, std::span<const Pixel> row, RowOptions options) {
    // Row and column 0 of the pane are the top left of the run's rectangle, which must fit inside
    // the pane.
    if (is_preview()) {
        std::ranges::copy(row, preview_->row(y - rect().top).begin());
        return;
    }
    // The undo store holds a second copy of the target, so the result can grow there and change places at the end.
    write_pixel_row(options.samples_canvas ? target_.doc->undo_store : image().canvas, y, rect().left, row);
}

Result<> apply_effect(const EffectTarget& target, const Effect& effect, Progress& progress) {
    // Leaves before a run exists, so no undo is saved for nothing.
    if (target.rect.empty()) return {};
    EffectRun run(target, progress);
    return effect(run);
}

Result<> preview_effect(const EffectTarget& target, const Rect& shown, const Effect& effect, PixelImage& pane) {
    std::ranges::fill(pane.pixels(), white_pixel);
    if (shown.empty()) return {};
    // Only the rectangle is replaced; the mask still weights the change, as it will in the image.
    // The shown part has to lie inside the target.
    EffectRun run({target.doc, target.image, shown, target.masked}, no_progress(), &pane);
    return effect(run);
}

PixelImage sample_target(const EffectTarget& target, int width, int height) {
    // The first and last samples are the first and last pixels; a single one is the middle pixel.
    const auto pixel = [](int sample, int samples, int pixels) {
        // Spreads the samples evenly, rounding to the nearest pixel. For 5 samples of 100 pixels,
        // sample 1 is (2 + 99) / 4 = 25 and sample 4 is (2 + 396) / 4 = 99. A single sample is
        // handled apart, as it would divide by 0.
        return samples == 1 ? pixels / 2 : ((samples - 1) / 2 + sample * (pixels - 1)) / (samples - 1);
    };
    const Rect& rect = target.rect;
    PixelImage picture(width, height, mask_bits | white_pixel);
    if (rect.empty()) return picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.at(x, y) = get_image_pixel(*target.image, rect.left + pixel(x, width, rect.width()),
                                               rect.top + pixel(y, height, rect.height()));
        }
    }
    return picture;
}

VELLORO_VECTORISED void blend_change_by_mask(std::span<const Pixel> old_row, std::span<Pixel> changed) {
    std::ranges::transform(old_row, changed, changed.begin(), [](Pixel old, Pixel now) {
        // The weight is taken from the old mask byte, so whatever the effect wrote into its own
        // has no influence.
        return keep_mask(blend_rgb(old, now, selection_weight(mask_of(old))), old);
    });
}

}  // namespace velloro

/*
 * Resizes a document by resampling its canvas into a new one, which replaces the old only when it
 * is complete. resample_store joins two stores to the row callbacks of resample_rows, and
 * image_resize adds what a document needs around that: dry paint before, a new mask after.
 */
#include "engine/effects/resize.h"

#include "engine/brush/wet_layer.h"
#include "engine/effects/resample.h"
#include "engine/effects/setting_range.h"
#include "engine/image/image_doc.h"
#include "engine/image/mask.h"
#include "resources/common.h"
#include "resources/effects/messages.h"

namespace velloro {

// Rounds to the nearest pixel. A tiny factor can give 0, as 100 times 0.004 does, which can_resize
// refuses.
int resized_length(int length, double factor) { return saturate_real(length * factor + 0.5); }

Result<> resample_store(const TiledStore& source, TiledStore& target, TextId title, Progress& progress) {
    const ProgressScope display(progress, title);
    int rows_read = 0, rows_written = 0;
    // The callbacks get no row number, so counting relies on resample_rows going through the rows
    // in order.
    const auto resize_read_row = [&](std::span<Pixel> row) { read_pixel_row(source, rows_read++, 0, row); };
    const auto resize_write_row = [&](std::span<const Pixel> row) {
        write_pixel_row(target, rows_written++, 0, row);
        progress.step(rows_written, target.height());
    };
    if (!resample_rows(source.height(), source.width(), target.height(), target.width(), resize_read_row,
                       resize_write_row)) {
        return Message::out_of_memory;
    }
    return {};
}

bool can_resize(const ImageDoc& doc, double factor) {
    return within(resized_length(doc.width, factor), 1, max_image_side) &&
           within(resized_length(doc.height, factor), 1, max_image_side);
}

Result<> image_resize(ImageDoc& doc, double factor, Progress& progress) {
    auto canvas = new_tiled_buffer(resized_length(doc.width, factor), resized_length(doc.height, factor));
    if (!canvas) return Message::no_room_for_picture;
    // Drying must precede the resampling, which reads only doc.canvas.
    dry_wet_layer(doc);
    if (Result<> resampled = resample_store(doc.canvas, *canvas, Message::resizing, progress); !resampled)
        return resampled;
    // Until here the old canvas is still in place, so the earlier returns need not restore it.
    if (Result<> replaced = replace_canvas(doc, std::move(*canvas)); !replaced) return replaced;
    doc.changed = true;

    // The mask went through the resampler too, whose rounding may have left traces of it anywhere.
    if (!doc.mask_full_rebuild) clear_mask_rect(doc, doc.bounds());
    if (doc.mask_state) refresh_mask_from_outlines(doc, progress);
    return {};
}

}  // namespace velloro

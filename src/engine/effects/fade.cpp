/*
 * Blends the result of the last change toward the pixels saved for undo, either in the store
 * itself or only in a preview pane. Both paths do their arithmetic in fade_pixels, and both need
 * the store to have the same bounds as its saved copy. The shared undo state says which document
 * is meant, and whether the pixels are those of a floater, of wet paint or of the canvas.
 */
#include "engine/effects/fade.h"

#include "base/vectorise.h"
#include "engine/brush/wet_layer.h"
#include "engine/effects/setting_range.h"
#include "engine/image/row_blends.h"
#include "engine/image/undo.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

// Whether an undo is armed has to be tested first, because the owner document is only followed
// after that.
bool can_fade() {
    const UndoState& undo = undo_state();
    return undo.armed && undo.owner_doc->undo_store.bounds() == undo_source_store(*undo.owner_doc).bounds();
}

VELLORO_VECTORISED void fade_pixels(std::span<Pixel> pixels, std::span<const Pixel> saved, double fraction) {
    // Rounded to the nearest step of 65535: a fraction of 0.5 gives 32768, and 1 gives exactly
    // 65535.
    const int weight = static_cast<int>(65535 * fraction + 0.5);
    const auto faded = [=](Pixel now, Pixel before) { return keep_mask(blend_rgb(now, before, weight), now); };
    // Where there is no wet paint there stays none; where there was none, the paint fades to white.
    const auto faded_wet = [=](Pixel now, Pixel before) {
        return now == 0 ? now : faded(now, before == 0 ? white_pixel : before);
    };
    if (undo_state().wet_mode) {
        std::ranges::transform(pixels, saved, pixels.begin(), faded_wet);
    } else {
        std::ranges::transform(pixels, saved, pixels.begin(), faded);
    }
}

// A faded run of the store that the undo belongs to.
std::vector<Pixel> faded_run(ImageDoc& doc, int y, int x, int count, double fraction) {
    std::vector<Pixel> run(count), saved(count);
    read_pixel_row(undo_source_store(doc), y, x, run);
    // After the floater has changed its size the two stores no longer match pixel for pixel, so
    // the preview shows the present pixels unfaded.
    if (!can_fade()) return run;
    read_pixel_row_preferring_undo(doc, y, x, saved);
    fade_pixels(run, saved, fraction);
    return run;
}

void lay_faded_floater(ImageDoc& doc, const Rect& line, double fraction, std::span<Pixel> row) {
    const Point origin = doc.selection_rect.top_left();
    // The line is in document coordinates, the floater's store in its own. With a floater 40 wide
    // at column 100 and a line from 80 to 130, the overlap is 100 to 130: it goes into the row
    // from index 20 and is read from floater column 0.
    const Rect overlap = line.intersect(doc.floater->bounds().offset(origin));
    if (overlap.empty()) return;
    blend_floater_row_masked(
        doc, row.subspan(overlap.left - line.left, overlap.width()),
        faded_run(doc, overlap.top - origin.v, overlap.left - origin.h, overlap.width(), fraction));
}

}  // namespace

Rect fade_changed_rect() {
    const UndoState& undo = undo_state();
    if (!undo.armed) return {};
    const ImageDoc& doc = *undo.owner_doc;
    Rect changed;
    for_each_tile(doc.undo_store.bounds(), [&](int column, int row, const Rect&) {
        if (doc.undo_store.written(column, row)) changed = changed.unite(tile_rect(column, row));
    });
    // Tiles of a floater are counted from its own corner, so they must be moved to its place
    // before they are clipped to the document.
    if (undo.floater_mode) changed = changed.offset(doc.selection_rect.top_left());
    return changed.intersect(doc.bounds());
}

ImageDoc* fade_toward_undo(double fraction, Progress& progress) {
    if (!can_fade() || !within(fraction, 0, 1)) return nullptr;
    UndoState& undo = undo_state();
    ImageDoc& doc = *undo.owner_doc;
    TiledStore& store = undo_source_store(doc);
    const ProgressScope display(progress, Message::fading);
    for_each_tile(store.bounds(), [&](int column, int row, const Rect&) {
        // A tile that was not written has no saved copy to blend with.
        if (!doc.undo_store.written(column, row)) return;
        // The saved tiles are only read, so each call starts from the pixels as they are now: two
        // fades by 0.5 leave about a quarter of the change.
        fade_pixels(store.write_tile(column, row), doc.undo_store.read_tile(column, row), fraction);
        progress.step(row, store.rows());
    });
    undo.redone = !undo.redone;
    doc.changed = true;
    return &doc;
}

void fade_preview_rows(const Rect& shown, double fraction, PixelImage& pane) {
    std::ranges::fill(pane.pixels(), white_pixel);
    const UndoState& undo = undo_state();
    if (!undo.armed) return;
    ImageDoc& doc = *undo.owner_doc;
    for (int y = shown.top; y < shown.bottom; ++y) {
        const std::span<Pixel> row = pane.row(y - shown.top).first(shown.width());
        // The canvas goes in first because a floater or wet paint is laid over it; in the plain
        // case the faded run replaces it.
        read_pixel_row(doc.canvas, y, shown.left, row);
        if (undo.floater_mode) {
            lay_faded_floater(doc, Rect::at(shown.left, y, shown.width(), 1), fraction, row);
        } else if (undo.wet_mode) {
            composite_wet_row(row, faded_run(doc, y, shown.left, shown.width(), fraction));
        } else {
            std::ranges::copy(faded_run(doc, y, shown.left, shown.width(), fraction), row.begin());
        }
    }
}

}  // namespace velloro

/*
 * Keeps one level of undo by copying tiles into the owner document's undo_store before they change
 * and trading them back on request. arm_undo clears the last undo, fits the store to the source
 * and records which layer is covered. After that the touch functions save a tile at its first
 * change, while the save functions copy a whole area at once. exchange_undo trades saved and
 * present state, so a second call redoes. All of them share the single UndoState, whose owner_doc
 * must stay alive until clear_undo lets go of it.
 */
#include "engine/image/undo.h"

#include "engine/image/mask.h"
#include "engine/image/tile_paging.h"
#include "resources/image/messages.h"

namespace velloro {
namespace {

enum class Layer { canvas, wet, floater };

bool armed_for(const ImageDoc& doc, Layer layer) {
    const UndoState& undo = undo_state();
    // floater_mode is looked at first, and with both flags off the saved layer is the canvas.
    const Layer saved = undo.floater_mode ? Layer::floater : undo.wet_mode ? Layer::wet : Layer::canvas;
    return undo.armed && undo.owner_doc == &doc && saved == layer;
}

bool arm_undo(ImageDoc& doc, const TiledStore& source, Layer layer) {
    if (doc.no_undo) return false;
    clear_undo();
    if (doc.undo_store.bounds() != source.bounds()) {
        // The old store is dropped first, so that its registration is gone before the new one is
        // made.
        doc.undo_store = {};
        doc.undo_store = new_tiled_buffer(source.width(), source.height(), StoreMode::undo).value_or(TiledStore{});
    }
    UndoState& undo = undo_state();
    // Room is sought at each arming, because new_tiled_buffer lets an undo store through without
    // it.
    if (!swap_reserve_all()) {
        // Only the first failure of a run raises loss_to_tell: three failed armings in a row raise
        // it once, and a success ends the run.
        if (!std::exchange(undo.without_room, true)) undo.loss_to_tell = true;
        return false;
    }
    undo.without_room = false;
    undo.owner_doc = &doc;
    undo.armed = true;
    undo.redone = false;
    undo.wet_mode = layer == Layer::wet;
    undo.floater_mode = layer == Layer::floater;
    undo.saved_line_start = undo.line_start;
    return true;
}

void save_tile(ImageDoc& doc, ConstTilePixels pixels, int column, int row) {
    std::ranges::copy(pixels, doc.undo_store.write_tile(column, row).begin());
}

void save_tiles(ImageDoc& doc, const TiledStore& source, const Rect& rect, Progress& progress) {
    const ProgressScope scope(progress, Message::saving_undo);
    const Rect inside = rect.intersect(source.bounds());
    for_each_tile(inside, [&](int column, int row, const Rect& part) {
        // The whole tile is copied even where rect covers only part of it. An unwritten tile is
        // saved as zeros, so that undo can bring back its emptiness.
        save_tile(doc, source.read_tile(column, row), column, row);
        progress.step(part.top - inside.top, inside.height());
    });
}

TilePixels touch_tile(ImageDoc& doc, TiledStore& store, Layer layer, int column, int row) {
    // Saving loads a second tile while this span is in use, so both must stay in memory together.
    const TilePixels pixels = store.write_tile(column, row);
    // Only the first touch saves, since a later copy would replace the original pixels with
    // changed ones.
    if (armed_for(doc, layer) && !doc.no_undo && !doc.undo_store.written(column, row)) {
        save_tile(doc, pixels, column, row);
    }
    return pixels;
}

void exchange_floater(ImageDoc& doc) {
    ImageDoc& floater = *doc.floater;
    // Whole stores are traded, sizes included, so the undo store must hold the complete floater
    // and not just some of its tiles.
    floater.canvas.exchange_pixels(doc.undo_store);
    floater.width = floater.canvas.width();
    floater.height = floater.canvas.height();
    // The selection keeps its corner and takes the floater's new size.
    doc.selection_rect = floater.bounds().offset(doc.selection_rect.top_left());
}

void exchange_outlines(ImageDoc& doc, OutlineList& saved) {
    doc.outlines.swap(saved);
    // The mask is not saved but drawn afresh from the outlines; the old one is cleared first, as
    // the new outlines may not cover it.
    clear_mask_rect(doc, doc.bounds());
    doc.mask_rect = render_selected_outlines(doc, doc.outlines);
    doc.mask_state = true;
}

// The canvas keeps its mask bytes: they follow the outlines, not the paint.
void exchange_tiles(ImageDoc& doc, TiledStore& store, Pixel exchanged_bits) {
    for_each_tile(store.bounds(), [&](int column, int row, const Rect&) {
        // Tiles without a saved copy would only take on zeros, so they are left alone.
        if (!doc.undo_store.written(column, row)) return;
        const TilePixels current = store.write_tile(column, row);
        const TilePixels saved = doc.undo_store.write_tile(column, row);
        for (int i = 0; i < tile_pixel_count; ++i) {
            // An exclusive-or swap limited to some bits. With current 1100, saved 1010 and
            // exchanged bits 0011, the difference is 0010, which gives 1110 and 1000: the low
            // halves have changed places and the high halves have stayed.
            const Pixel difference = (current[i] ^ saved[i]) & exchanged_bits;
            current[i] ^= difference;
            saved[i] ^= difference;
        }
    });
}

template <class Doc>
auto& source_store(Doc& doc) {
    // The cast carries the constness of doc over to the floater, so that both returns have the
    // same type.
    if (armed_for(doc, Layer::floater) && doc.floater) return static_cast<Doc&>(*doc.floater).canvas;
    return armed_for(doc, Layer::wet) ? doc.wet_store : doc.canvas;
}

}  // namespace

UndoState& undo_state() {
    static auto* const state = new UndoState;  // never destroyed: documents look at it when they are
    return *state;
}

bool take_undo_loss() { return std::exchange(undo_state().loss_to_tell, false); }

bool begin_undo(ImageDoc& doc) { return arm_undo(doc, doc.canvas, Layer::canvas); }
bool begin_wet_undo(ImageDoc& doc) { return doc.wet_present && arm_undo(doc, doc.wet_store, Layer::wet); }
bool undo_begin_child(ImageDoc& doc) { return doc.floater && arm_undo(doc, doc.floater->canvas, Layer::floater); }

void save_undo_rect(ImageDoc& doc, const Rect& rect, Progress& progress) {
    if (begin_undo(doc)) save_tiles(doc, doc.canvas, rect, progress);
}

void save_undo_floater(ImageDoc& doc, Progress& progress) {
    if (undo_begin_child(doc)) save_tiles(doc, doc.floater->canvas, doc.floater->bounds(), progress);
}

void save_undo_outlines(ImageDoc& doc) {
    UndoState& undo = undo_state();
    // Undo must be armed for this document first, since arming discards saved outlines.
    if (undo.owner_doc != &doc) return;
    const OutlineList& outlines = undo.floater_mode ? doc.floater->outlines : doc.outlines;
    undo.saved_outlines.reset();
    // An empty list is not kept, and exchange_undo then leaves the outlines as they are.
    if (!outlines.empty()) undo.saved_outlines = outlines;
}

TilePixels touch_tile_for_undo(ImageDoc& doc, int column, int row) {
    return touch_tile(doc, doc.canvas, Layer::canvas, column, row);
}

TilePixels touch_wet_tile_for_undo(ImageDoc& doc, int column, int row) {
    return touch_tile(doc, doc.wet_store, Layer::wet, column, row);
}

void touch_rect_for_undo(ImageDoc& doc, const Rect& rect) {
    for_each_tile(rect.intersect(doc.bounds()),
                  [&](int column, int row, const Rect&) { touch_tile_for_undo(doc, column, row); });
}

void write_pixel_row_undoable(ImageDoc& doc, int y, int x, std::span<const Pixel> pixels) {
    for_each_tile(Rect::at(x, y, std::ssize(pixels), 1).intersect(doc.wet_store.bounds()),
                  [&](int column, int row, const Rect&) { touch_wet_tile_for_undo(doc, column, row); });
    // The tiles under the row had to be saved before this overwrites them.
    write_pixel_row(doc.wet_store, y, x, pixels);
}

void clear_undo() {
    UndoState& undo = undo_state();
    // Only the tiles go. The store keeps its size, so arming for a source of the same bounds can
    // use it again.
    if (undo.owner_doc) undo.owner_doc->undo_store.clear();
    undo.armed = undo.wet_mode = undo.floater_mode = false;
    undo.owner_doc = nullptr;
    undo.saved_outlines.reset();
    undo.saved_selection_rect = {};
}

ImageDoc* exchange_undo() {
    UndoState& undo = undo_state();
    if (!undo.armed) return nullptr;
    ImageDoc& doc = *undo.owner_doc;

    // This goes first, because exchange_floater takes its corner from the rectangle put back here.
    if (!undo.saved_selection_rect.empty()) std::swap(undo.saved_selection_rect, doc.selection_rect);
    if (undo.floater_mode) exchange_floater(doc);
    // The floater has its exchanged size by now, and the mask is drawn to fit it.
    if (undo.saved_outlines) exchange_outlines(undo.floater_mode ? *doc.floater : doc, *undo.saved_outlines);
    if (!undo.floater_mode) {
        std::swap(undo.line_start, undo.saved_line_start);
        // Wet pixels are traded whole, canvas pixels only in their colour bits.
        exchange_tiles(doc, source_store(doc), undo.wet_mode ? ~Pixel{0} : colour_bits);
    }
    undo.redone = !undo.redone;
    doc.changed = true;
    return &doc;
}

TiledStore& undo_source_store(ImageDoc& doc) { return source_store(doc); }

void read_pixel_row_preferring_undo(const ImageDoc& doc, int y, int x, std::span<Pixel> pixels) {
    const Rect run = Rect::at(x, y, std::ssize(pixels), 1);
    // The present pixels fill the whole run first, then saved tiles are laid over them.
    read_pixel_row(source_store(doc), y, x, pixels);
    for_each_tile(run.intersect(doc.undo_store.bounds()), [&](int column, int row, const Rect& part) {
        if (!doc.undo_store.written(column, row)) return;
        // The part's place in the span is counted from x: with x at 100, a part that starts at 128
        // goes to offset 28.
        read_pixel_row(doc.undo_store, y, part.left, pixels.subspan(part.left - x, part.width()));
    });
}

}  // namespace velloro

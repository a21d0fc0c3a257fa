/*
 * Builds picture records and keeps the stores beside the canvas at the canvas's size: the undo
 * store, and the wet layer where there is one. A full document is a bare one that has been given a
 * name and an undo store. The undo state is shared between documents, so the destructor and
 * remove_wet_store clear it only if it belongs to theirs, while replace_canvas clears it whoever
 * owns it.
 */
#include "engine/image/image_doc.h"

#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {
namespace {

ImageDocPtr make_bare_doc(TiledStore canvas) {
    auto doc = std::make_unique<ImageDoc>();
    doc->height = canvas.height();
    doc->width = canvas.width();
    doc->canvas = std::move(canvas);
    return doc;
}

void renew_undo_store(ImageDoc& doc) {
    // The old store is let go first, so that both need not fit in memory at once. If there is no
    // room for the new one, the document is left with an empty store and no error is reported.
    doc.undo_store = {};
    doc.undo_store = new_tiled_buffer(doc.width, doc.height, StoreMode::undo).value_or(TiledStore{});
}

void clear_wet_undo(const ImageDoc& doc) {
    if (undo_state().owner_doc == &doc && undo_state().wet_mode) clear_undo();
}

}  // namespace

ImageDoc::~ImageDoc() {
    if (undo_state().owner_doc == this) clear_undo();
}

ImageDocPtr create_image_doc(TiledStore canvas, std::string name) {
    ImageDocPtr doc = make_bare_doc(std::move(canvas));
    doc->name = std::move(name);
    renew_undo_store(*doc);
    return doc;
}

ImageDocPtr new_image_doc(int height, int width, std::string name) {
    auto canvas = new_tiled_buffer(width, height);
    return canvas ? create_image_doc(std::move(*canvas), std::move(name)) : nullptr;
}

ImageDocPtr new_bare_image_doc(int height, int width) {
    auto canvas = new_tiled_buffer(width, height);
    return canvas ? make_bare_doc(std::move(*canvas)) : nullptr;
}

Result<void> replace_canvas(ImageDoc& doc, TiledStore canvas) {
    // The one step that can fail comes before any change to the document.
    if (doc.wet_present) {
        auto wet_store = new_tiled_buffer(canvas.width(), canvas.height());
        if (!wet_store) return Message::no_room_for_picture;
        doc.wet_store = std::move(*wet_store);
    }
    clear_undo();
    doc.height = canvas.height();
    doc.width = canvas.width();
    doc.canvas = std::move(canvas);
    // Takes its size from doc.width and doc.height, so they must be set by now.
    renew_undo_store(doc);
    doc.wet_holds_paint = false;
    doc.wet_rect = {};
    doc.zoom_memory.fill(std::nullopt);
    return {};
}

void copy_resolution(const ImageDoc& from, ImageDoc& to) {
    to.resolution = from.resolution;
    to.width_unit = from.width_unit;
    to.height_unit = from.height_unit;
    to.resolution_unit = from.resolution_unit;
    to.source_resolution_unit = from.source_resolution_unit;
}

Result<void> add_wet_store(ImageDoc& doc) {
    // The old layer goes before the new one is sought, so a failure leaves the document with no
    // wet layer at all.
    remove_wet_store(doc);
    auto wet_store = new_tiled_buffer(doc.width, doc.height);
    if (!wet_store) return Message::no_room_for_picture;
    doc.wet_store = std::move(*wet_store);
    doc.wet_present = true;
    return {};
}

void remove_wet_store(ImageDoc& doc) {
    clear_wet_undo(doc);
    doc.wet_store = {};
    doc.wet_present = false;
    doc.wet_holds_paint = false;
}

void clamp_wet_rect(ImageDoc& doc) { doc.wet_rect = doc.wet_rect.intersect(doc.bounds()); }

void fill_image_rect(ImageDoc& doc, const Rect& rect, Pixel colour, FillMode mode, Progress& progress) {
    // The bits set in kept survive. Filling 0x80112233 with 0x00FFFFFF gives 0x80FFFFFF for
    // colour_only, and 0x00FFFFFF for whole_pixels.
    const Pixel kept = mode == FillMode::whole_pixels ? 0 : mask_bits;
    const ProgressScope scope(progress, Message::filling);
    edit_runs(doc.canvas, rect, progress, [=](std::span<Pixel> run, int, int) {
        for (Pixel& pixel : run) pixel = (pixel & kept) | (colour & ~kept);
    });
}

Pixel get_wet_pixel(const ImageDoc& doc, int x, int y) {
    const Pixel pixel = doc.wet_present ? get_pixel(doc.wet_store, x, y) : 0;
    // A wet pixel of zero counts as no paint, just as a missing layer does.
    return pixel != 0 ? pixel : mask_bits | white_pixel;
}

int count_tiles_in_rect(const ImageDoc& doc, const Rect& rect) {
    const Rect inside = rect.intersect(doc.bounds());
    // The last tile less the first, plus 1, is the number touched; the other 1 is the spare.
    // Pixels 0 to tile_size - 1 touch one tile and give 2.
    const auto span = [](int first, int end) { return (end - 1) / tile_size - first / tile_size + 2; };
    return span(inside.top, inside.bottom) * span(inside.left, inside.right);
}

}  // namespace velloro

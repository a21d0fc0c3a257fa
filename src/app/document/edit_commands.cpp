/*
 * Carries out undo, the clipboard commands and the switching of the wet layer. The clipboard is a
 * bare document held in file-wide state, filled by edit_copy() or, when the scrap's count has
 * changed, by load_scrap_picture(). Pasting duplicates it, into a floater or a new document, so
 * the same picture can be pasted again.
 */
#include "app/document/edit_commands.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "base/interface_resources.h"
#include "engine/brush/wet_layer.h"
#include "engine/image/floater.h"
#include "engine/image/undo.h"
#include "engine/view/view_mapping.h"
#include "kit/scrap.h"
#include "resources/common.h"
#include "resources/document/clipboard.h"

namespace velloro {
namespace {

// The count is that of the scrap last dealt with; a different one means that its contents have
// changed since.
struct Clipboard {
    ImageDocPtr clipboard_image;
    int remembered_scrap_count = 0;
};

Clipboard clipboard;

// A bare document with the same pixels and outlines; null when there is no room.
ImageDocPtr duplicate_image(const ImageDoc& source, Progress& progress = no_progress()) {
    ImageDocPtr copy = new_bare_image_doc(source.height, source.width);
    if (!copy) return nullptr;
    const ProgressScope scope(progress, Message::pasting);
    copy_pixel_rect(source.canvas, source.bounds(), copy->canvas, {}, progress);
    copy->outlines = source.outlines;
    return copy;
}

void load_scrap_picture() {
    constexpr int64_t most_pixels = 16'000'000;
    const std::optional<PixelImage> picture = GetScrap(most_pixels);
    if (!picture) return;
    ImageDocPtr& image = clipboard.clipboard_image;
    // Releases the old picture before room is sought for the new one, and leaves the clipboard
    // empty if that fails.
    image.reset();
    // A picture only one pixel wide or high is refused: 1 by 500 leaves the image null and ends in
    // the alert.
    if (std::min(picture->width(), picture->height()) > 1) {
        image = new_bare_image_doc(picture->height(), picture->width());
    }
    if (!image) return error_alert(Message::paste_failed);
    write_pixel_rect(image->canvas, {}, picture->pixmap());
}

}  // namespace

void swap_undo() {
    show_wait_cursor();
    const ImageDoc* doc = exchange_undo();
    if (!doc) return;
    inval_doc_window(*doc);
    update_menus();
}

const ImageDoc* clipboard_image() { return clipboard.clipboard_image.get(); }

void sync_scrap_if_changed() {
    const int count = InfoScrap();
    // The new count is stored before loading, so a scrap that fails to load is not tried again
    // until the count changes.
    if (std::exchange(clipboard.remembered_scrap_count, count) != count) load_scrap_picture();
}

bool edit_copy() {
    ImageDoc* doc = current_doc();
    const auto extent = doc ? peek_selection_extent(*doc) : std::nullopt;
    if (!extent) return false;
    // For a mask, selection_rect takes over the mask's bounds. If the rectangle is empty, the copy
    // stops before the old clipboard is touched.
    if (extent->is_mask()) doc->selection_rect = doc->mask_rect;
    if (doc->selection_rect.empty()) return false;

    show_wait_cursor();
    ZeroScrap();
    // The count is read after ZeroScrap(), which changes it; otherwise sync_scrap_if_changed()
    // would take this copy for another program's. The assignment also drops the old picture, so a
    // failure below leaves the clipboard empty.
    clipboard = {.remembered_scrap_count = InfoScrap()};
    ImageDocPtr& image = clipboard.clipboard_image;
    image = extent->on_floater ? duplicate_image(*doc->floater) : copy_selected_pixels(*doc, extent->rectangular);
    if (!image) {
        error_alert(Message::out_of_memory);
        return false;
    }
    image->floater_has_outlines = extent->on_floater ? doc->floater_has_outlines : extent->is_mask();
    copy_resolution(*doc, *image);
    return true;
}

void cut_to_clipboard() {
    // Erases only what has been copied: after a failed copy the selection stays.
    if (edit_copy()) erase_selection(*current_doc());
}

void edit_clear() {
    ImageDoc* doc = current_doc();
    const auto extent = doc ? peek_selection_extent(*doc) : std::nullopt;
    if (!extent) return;
    fill_selection_with_paper(*doc, *extent, progress_dialog());
    inval_selection_change(*doc);
    update_menus();
}

bool edit_paste() {
    ImageDoc* doc = current_doc();
    if (!doc) return false;
    // Comes before the look at the clipboard, so the old selection is dropped even when there is
    // nothing to paste.
    drop_selection(*doc);
    const ImageDoc* image = clipboard_image();
    if (!image) return false;

    show_wait_cursor();
    doc->floater = duplicate_image(*image, progress_dialog());
    if (!doc->floater) {
        error_alert(Message::out_of_memory);
        return false;
    }
    const Rect visible = compute_visible_rect(*doc);
    // Centres the floater in the visible part. If that runs from 100 to 500 and the image is 200
    // wide, left becomes (600 - 200) / 2 = 200. An image larger than the view sticks out on both
    // sides.
    doc->selection_rect = image->bounds().offset((visible.left + visible.right - image->width) / 2,
                                                 (visible.top + visible.bottom - image->height) / 2);
    doc->floater_has_outlines = image->floater_has_outlines;
    doc->floater_active = true;
    set_rect_selection(*doc);
    ensure_selection_tool();
    return true;
}

bool paste_as_new_document() {
    const ImageDoc* image = clipboard_image();
    if (!image) return false;
    show_wait_cursor();
    // The canvas is moved out of this copy below, so the clipboard keeps its own.
    const ImageDocPtr copy = duplicate_image(*image, progress_dialog());
    if (!copy) {
        error_alert(Message::paste_failed);
        return false;
    }
    ImageDocPtr doc = create_image_doc(std::move(copy->canvas), GetIndString(Message::untitled));
    copy_resolution(*image, *doc);
    doc->mask_full_rebuild = true;
    doc->paper_colour = new_document_settings().paper_colour;
    // Set after opening, because open_document_window() clears the flag.
    open_document_window(std::move(doc)).changed = true;
    update_menus();
    return true;
}

void dry_wet_paint(ImageDoc& doc) {
    // With no paint in the layer there is nothing to dry, and the document is not marked as
    // changed.
    if (!doc.wet_holds_paint) return;
    dry_wet_layer(doc);
    doc.changed = true;
    update_menus();
}

void set_wet_layer(ImageDoc& doc, bool on) {
    if (on == doc.wet_present) return;
    if (on) {
        succeeded(add_wet_store(doc));
    } else {
        dry_wet_paint(doc);
        remove_wet_store(doc);
    }
    update_menus();
}

}  // namespace velloro

/*
 * Opens picture files into windows, puts a changed document back to its saved file, and starts a
 * clone from the current document. Opening and reverting both read through open_image_file, which
 * reports a failure itself, so its callers only test for null.
 */
#include "app/files/open_commands.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/selection_commands.h"
#include "app/document/view_commands.h"
#include "app/files/open_dialog.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/clone_source.h"
#include "engine/files/clone.h"
#include "engine/files/image_formats.h"
#include "kit/dialogs.h"
#include "kit/drawing.h"
#include "resources/files/open.h"

namespace velloro {
namespace {

// Null when the user has been told of a failure.
ImageDocPtr open_image_file(const Path& file) {
    show_wait_cursor();
    ReadResult read = read_image_file(file, progress_dialog(), &shape_rasteriser());
    return succeeded(read) ? std::move(*read) : nullptr;
}

// The file is read into a document of its own first, so that a damaged one leaves the picture as it is.
void revert(ImageDoc& doc) {
    ImageDocPtr saved = open_image_file(doc.file);
    if (!saved) return;
    // Compared before the saved document is moved away, as the window has to be told of a changed
    // size at the end.
    const bool resized = saved->bounds() != doc.bounds();
    drop_selection(doc);
    if (!succeeded(take_file_contents(doc, std::move(saved)))) return;

    if (!doc.outlines.empty()) {
        doc.outlines.clear();
        set_mask_paint_mode(MaskPaintMode::off);
        set_mask_display_mode(MaskDisplayMode::off);
    }
    doc.mask_state = false;
    // From here can_revert says no until the next change.
    doc.changed = false;
    fit_window_to_document(doc, resized);
}

}  // namespace

bool open_file_into_window(const std::optional<Path>& file, Pixel paper_colour) {
    const std::optional<Path> chosen = file ? file : ask_image_file();
    ImageDocPtr doc = chosen ? open_image_file(*chosen) : nullptr;
    if (!doc) return false;
    doc->paper_colour = paper_colour;
    open_document_window(std::move(doc));
    return true;
}

bool can_revert() { return current_doc() && current_doc()->changed && current_doc()->opened_from_file; }

void revert_command() {
    // The test comes before the alert, so the user is not asked about an unchanged picture.
    if (can_revert() && caution_alert_centred(AlertBox::revert) == ok_item) revert(*current_doc());
}

void clone_document(bool into_file, const std::optional<Path>& file) {
    ImageDoc* source = current_doc();
    if (!source) return;
    if (clone_state().tracing_paper_shown) toggle_tracing_paper();
    // Comes before the second picture is opened, so the source stays set even if the user cancels
    // or the reading fails.
    set_aligned_clone_source(*source);
    if (into_file) {
        // The source's paper colour goes along, so both pictures have the same paper.
        open_file_into_window(file, source->paper_colour);
        return;
    }
    show_wait_cursor();
    Result<ImageDocPtr> clone = make_clone(*source, progress_dialog());
    if (succeeded(clone)) open_document_window(std::move(*clone));
}

}  // namespace velloro

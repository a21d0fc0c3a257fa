/*
 * Starts and ends selections, keeping the window, the menus and the mask modes in step.
 * drop_selection is the common way out: erasing, selecting all, deselecting and returning to the
 * outlines go through it. select_all and deselect first offer the job to the current tool, with
 * the document window's port current, and act only when it declines.
 */
#include "app/document/selection_commands.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/redraw.h"
#include "app/document/tools.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/image/floater.h"

namespace velloro {

void set_rect_selection(ImageDoc& doc) {
    doc.rect_selection_on = true;
    inval_selection_change(doc);
    update_menus();
}

void clear_rect_selection(ImageDoc& doc) {
    doc.rect_selection_on = false;
    update_menus();
}

void inval_selection_change(const ImageDoc& doc) { inval_doc_rect(doc, doc.selection_rect); }

bool lift_selection(ImageDoc& doc, bool rectangular, bool copy) {
    // Changing tools makes the former tool end what it has pending, so this has to come before any
    // pixels are lifted.
    if (!rectangular) ensure_selection_tool();
    if (!succeeded(float_selection(doc, rectangular, copy, progress_dialog()))) return false;
    if (!rectangular) {
        inval_doc_window(doc);  // the outlines' ants may reach beyond the pixels that were lifted
        set_mask_paint_mode(MaskPaintMode::off);
    }
    set_rect_selection(doc);
    return true;
}

void drop_selection(ImageDoc& doc) {
    // Read once, before anything changes: the steps below clear the state the extent describes,
    // yet the last one still needs to know whether it was rectangular. With nothing selected the
    // call has no effect.
    const auto extent = peek_selection_extent(doc);
    if (!extent) return;
    if (!extent->is_mask()) inval_selection_change(doc);
    if (extent->on_floater && drop_floater(doc, progress_dialog())) inval_doc_window(doc);
    clear_rect_selection(doc);
    if (!extent->rectangular) {
        set_mask_display_mode(MaskDisplayMode::off);
        set_mask_paint_mode(MaskPaintMode::off);
    }
}

void erase_selection(ImageDoc& doc) {
    const auto extent = peek_selection_extent(doc);
    if (!extent) return;
    extent->on_floater ? dispose_floater(doc) : fill_selection_with_paper(doc, *extent, progress_dialog());
    inval_selection_change(doc);
    drop_selection(doc);
}

void select_all() {
    ImageDoc* doc = current_doc();
    const PortScope port(current_doc_window());
    if (!doc || current_tool().select_all(*doc)) return;
    drop_selection(*doc);
    doc->selection_rect = doc->bounds();
    set_rect_selection(*doc);
}

void deselect() {
    ImageDoc* doc = current_doc();
    const PortScope port(current_doc_window());
    if (doc && !current_tool().deselect(*doc)) drop_selection(*doc);
}

bool outlines_selectable() {
    const ImageDoc* doc = current_doc();
    return doc && !doc->outlines.empty() && mask_display_mode(*doc) != MaskDisplayMode::outlines;
}

void reselect_outlines() {
    if (!outlines_selectable()) return;
    // A rectangle goes first, with any floater it holds, so that it does not stay on beside the
    // outlines.
    if (current_doc()->rect_selection_on) drop_selection(*current_doc());
    set_mask_display_mode(MaskDisplayMode::outlines);
    set_mask_paint_mode(MaskPaintMode::inside);
}

}  // namespace velloro

/*
 * Translates between a document's mask flags and the two modes, and announces changes. Each mode
 * is stored as a switch and a kind, and the kind counts only while the switch is on. The setters
 * redraw the frame and post the notice even when the mode stays the same.
 */
#include "app/document/mask_modes.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/window_frame.h"
#include "app/toolkit/menu_state.h"

namespace velloro {
namespace {

void announce_change(const ImageDoc& doc) {
    draw_doc_window_frame(doc);
    notice::mask_modes_changed.post();
}

}  // namespace

MaskPaintMode mask_paint_mode(const ImageDoc& doc) {
    if (!doc.mask_paint_on) return MaskPaintMode::off;
    return doc.mask_paint_side ? MaskPaintMode::inside : MaskPaintMode::outside;
}

MaskDisplayMode mask_display_mode(const ImageDoc& doc) {
    if (!doc.mask_display_on) return MaskDisplayMode::off;
    return doc.mask_display_kind ? MaskDisplayMode::tint : MaskDisplayMode::outlines;
}

void set_mask_paint_mode(MaskPaintMode mode) {
    ImageDoc* doc = current_doc();
    if (!doc) return;
    // The side of the tint, and how the floater blends, follow this mode.
    const bool shows = mask_display_mode(*doc) == MaskDisplayMode::tint || doc->floater_active;
    // Must be compared before the flags below are written, since the old mode is read from them.
    if (shows && mode != mask_paint_mode(*doc)) inval_doc_window(*doc);
    doc->mask_paint_on = mode != MaskPaintMode::off;
    // Turning the mode off keeps the side: after inside and then off, mask_paint_side is still
    // true.
    if (doc->mask_paint_on) doc->mask_paint_side = mode == MaskPaintMode::inside;
    announce_change(*doc);
}

void set_mask_display_mode(MaskDisplayMode mode) {
    ImageDoc* doc = current_doc();
    if (!doc) return;
    if (mode != mask_display_mode(*doc)) inval_doc_window(*doc);
    doc->mask_display_on = mode != MaskDisplayMode::off;
    if (doc->mask_display_on) doc->mask_display_kind = mode == MaskDisplayMode::tint;
    announce_change(*doc);
    update_menus();
}

void enable_mask_modes() {
    const ImageDoc* doc = current_doc();
    if (!doc) return;
    // A mode that is already on is kept, so a tint stays a tint and outside stays outside.
    if (!doc->mask_display_on) set_mask_display_mode(MaskDisplayMode::outlines);
    if (!doc->mask_paint_on) set_mask_paint_mode(MaskPaintMode::inside);
    update_menus();
}

}  // namespace velloro

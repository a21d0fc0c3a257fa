/*
 * Sends a key first to the current tool, then to the commands that need no document, and last to
 * the edits of the current document. A key that the tool takes goes no further, so a tool can
 * override any letter or arrow here. Letters are matched as capitals only.
 */
#include "app/document/doc_keys.h"

#include "app/document/documents.h"
#include "app/document/outline_services.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/toolkit/menu_state.h"
#include "engine/brush/wet_layer.h"
#include "engine/image/tile_pool.h"
#include "engine/view/view_mapping.h"
#include "kit/dialogs.h"
#include "resources/document/window.h"

namespace velloro {
namespace {

void memory_info_alert() {
    ParamText(std::to_string(tile_pool_count()), std::to_string(count_free_tiles()),
              std::to_string(swap_blocks_needed()), std::to_string(FreeMem() / 1024));
    Alert(AlertBox::memory_info);
}

// By one window pixel; a floater by at least one of the picture.
void nudge_selection(ImageDoc& doc, int across, int down) {
    // An active floater moves as a whole through its rectangle; otherwise the selected outlines
    // are shifted, and with no selection the key does nothing.
    if (doc.floater_active) {
        // Invalidated on both sides of the move: first where the floater was, then where it has
        // gone.
        inval_selection_change(doc);
        // At a reduction of 4, one press moves the floater 4 picture pixels, which is one in the
        // window.
        doc.selection_rect = doc.selection_rect.offset(across * view_reduction(doc), down * view_reduction(doc));
        inval_selection_change(doc);
    } else if (has_selection(doc)) {
        outline_services().nudge_selected_outlines(doc, {across * get_view_scale(doc), down * get_view_scale(doc)});
    }
}

void diffuse_again(ImageDoc& doc) {
    // The call returns the area it changed, and only that part is redrawn.
    inval_doc_rect(doc, diffuse_wet_layer_again(doc, doc.selection_rect));
    update_menus();
}

void toggle_floater_shape(ImageDoc& doc) {
    if (!doc.floater) return;
    doc.floater_has_outlines = !doc.floater_has_outlines;
    inval_selection_change(doc);
}

void edit_by_key(ImageDoc& doc, char32_t character) {
    switch (character) {
    case Key::backspace:
    case Key::forward_delete: return erase_selection(doc);
    case Key::left: return nudge_selection(doc, -1, 0);
    case Key::right: return nudge_selection(doc, 1, 0);
    case Key::up: return nudge_selection(doc, 0, -1);
    case Key::down: return nudge_selection(doc, 0, 1);
    case 'D': return diffuse_again(doc);
    case 'M': return toggle_floater_shape(doc);
    default: return;
    }
}

}  // namespace

void doc_key_down(const EventRecord& event) {
    // Dropped before the tool can see it.
    if (event.character == Key::function) return;
    ImageDoc* doc = current_doc();
    const PortScope port(current_doc_window());
    if (doc && current_tool().key(*doc, event)) return;

    // These two come before the test for a document, so they work with no window open.
    if (event.character == 'I') {
        memory_info_alert();
    } else if (event.character == 'T') {
        outline_services().toggle_reshape_mode();
    } else if (doc) {
        edit_by_key(*doc, event.character);
    }
}

}  // namespace velloro

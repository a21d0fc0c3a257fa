#include "engine/files/plugins/plugin_edit.h"

#include "base/scoped.h"
#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {

Result<PluginEdit> PluginEdit::begin(ImageDoc& doc, Progress& progress) {
    const SelectionExtent extent = get_selection_extent(doc);
    if (extent.is_mask()) doc.selection_rect = doc.mask_rect;
    if (extent.on_floater) {
        save_undo_floater(doc, progress);
    } else {
        doc.selection_rect = doc.selection_rect.intersect(doc.bounds());
        save_undo_rect(doc, doc.selection_rect, progress);
    }
    if (!undo_state().armed) return Message::out_of_memory;
    return PluginEdit(doc, extent);
}

void PluginEdit::write_row(int y, int x, std::span<const Pixel> row) {
    const Rect rect = Rect::at(x, y, static_cast<int>(row.size()), 1);
    if (!extent_.on_floater) touch_rect_for_undo(*doc_, rect);  // a filter may write beyond the selection
    write_pixel_row(pixels(), y, x, row);
    written_ = written_.unite(rect);
}

void PluginEdit::commit(bool keep_to_mask) {
    if (keep_to_mask && extent_.is_mask()) limit_change_to_selection(*doc_, written_);
    doc_->changed = true;
}

void PluginEdit::roll_back() {
    const ScopedValue keep_changed_flag(doc_->changed);
    if (!written_.empty()) exchange_undo();
    clear_undo();
}

}  // namespace velloro

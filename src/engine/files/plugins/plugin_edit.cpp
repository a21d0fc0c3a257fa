/*
 * Brackets a plug-in's work on a picture: begin saves undo before a pixel changes, write_row
 * unites the rows written into one rectangle, and commit or roll_back then uses that rectangle.
 */
#include "engine/files/plugins/plugin_edit.h"

#include "base/scoped.h"
#include "engine/image/undo.h"
#include "resources/common.h"

namespace velloro {

Result<PluginEdit> PluginEdit::begin(ImageDoc& doc, Progress& progress) {
    const EffectTarget target = find_effect_target(doc);
    if (!save_undo_target(target, progress)) return Message::out_of_memory;
    return PluginEdit(target, get_selection_extent(doc));
}

void PluginEdit::write_row(int y, int x, std::span<const Pixel> row) {
    const Rect rect = Rect::at(x, y, static_cast<int>(row.size()), 1);
    if (!extent_.on_floater) touch_rect_for_undo(doc(), rect);  // a filter may write beyond the selection
    write_pixel_row(pixels(), y, x, row);
    written_ = written_.unite(rect);
}

void PluginEdit::commit(bool keep_to_mask) {
    if (keep_to_mask && extent_.is_mask()) limit_change_to_selection(doc(), written_);
    doc().changed = true;
}

void PluginEdit::roll_back() {
    // The changed flag gets its earlier value back on return, while undo is exchanged only if a
    // row was written.
    const ScopedValue keep_changed_flag(doc().changed);
    if (!written_.empty()) exchange_undo();
    clear_undo();
}

}  // namespace velloro

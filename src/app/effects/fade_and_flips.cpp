// The commands that have their own dealings with undo: Fade and the flips.
#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/effects/fade.h"
#include "engine/effects/flip.h"
#include "engine/image/undo.h"
#include "resources/effects/fade.h"

namespace velloro {
namespace {

// Needs an armed undo, which fade_command checks first. The picture shown is that of the undo's
// owner, which need not be the current document.
bool fa_dialog(int& percent) {
    EffectDialog dialog(Dialog::fade);
    dialog.add_preview(FadeItem::preview, *undo_state().owner_doc, fade_changed_rect(),
                       [&](const Rect& shown, PixelImage& pane) {
                           // `percent` is captured by reference, so each drawing uses the slider's
                           // latest value.
                           fade_preview_rows(shown, percent / 100.0, pane);
                           return Result<>{};
                       });
    dialog.add_sliders({bind_percent(percent, {FadeItem::amount, Label::fade_amount})});
    return dialog.run();
}

// Selected outlines are first lifted into a floater, so that they turn with their pixels.
void flip_command(FlipAxis axis) {
    ImageDoc* const doc = current_doc();
    if (!doc) return;
    if (get_selection_extent(*doc).is_mask()) {
        if (!lift_selection(*doc, false, false)) return;
        doc->floater_active = true;
    }
    // The target is looked up only now, because lifting changes what is selected.
    flip_target(find_effect_target(*doc), axis, progress_dialog());
    inval_doc_rect(*doc, doc->selection_rect);
    update_menus();
}

}  // namespace

void fade_command() {
    // The dialog works on a copy, so Cancel leaves the stored percentage alone. The clamp brings a
    // stored value such as 130 down to 100.
    int percent = std::clamp(effect_settings().fade_percent, 0, 100);
    if (!undo_state().armed || !fa_dialog(percent)) return;
    effect_settings().fade_percent = percent;
    apply_fade(percent / 100.0);
}

void apply_fade(double fraction) {
    // A null result names no document to redraw. Otherwise the whole window is invalidated, not
    // just the changed rectangle.
    if (const ImageDoc* doc = fade_toward_undo(fraction, progress_dialog())) inval_doc_window(*doc);
    update_menus();
}

void flip_horizontal_command() { flip_command(FlipAxis::horizontal); }
void flip_vertical_command() { flip_command(FlipAxis::vertical); }

}  // namespace velloro

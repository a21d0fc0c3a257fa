/*
 * Runs an effect on a target, invalidates the changed part of the document after a success, and
 * updates the menus whether or not it succeeded.
 */
#include "app/effects/command_frame.h"

#include "app/document/redraw.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"

namespace velloro {

void run_effect(const EffectTarget& target, const Effect& effect) {
    if (succeeded(apply_effect(target, effect, progress_dialog()))) {
        // For a floater, the document's selection_rect is what needs redrawing.
        inval_doc_rect(*target.doc, target.on_floater() ? target.doc->selection_rect : target.rect);
    }
    update_menus();
}

void run_effect(const Effect& effect) {
    if (current_doc()) run_effect(find_effect_target(*current_doc()), effect);
}

}  // namespace velloro

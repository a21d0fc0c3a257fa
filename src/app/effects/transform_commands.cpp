/*
 * Gets a floater, asks a dialog for the values and hands them to an engine function. The floater
 * is made before the dialog opens, so after Cancel the lifted floater stays. apply_transform asks
 * for the floater again: after a dialog it finds the one already there, and for a call without a
 * dialog it does the lifting itself.
 */
#include "app/effects/transform_commands.h"

#include <cmath>

#include "app/document/documents.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/effects/effect_commands.h"
#include "app/effects/transform_dialog.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/effects/transforms.h"

namespace velloro {
namespace {

// The current document, with a floater. Null when that cannot be had.
ImageDoc* floated_document() {
    ImageDoc* const doc = current_doc();
    if (!doc) return nullptr;
    const SelectionExtent extent = get_selection_extent(*doc);
    if (extent.on_floater) return doc;
    if (!lift_selection(*doc, extent.rectangular, false)) return nullptr;
    doc->floater_active = true;
    update_menus();
    return doc;
}

// The engine is called as engine(doc, settings..., progress).
void apply_transform(auto engine, const auto&... settings) {
    ImageDoc* const doc = floated_document();
    if (!doc) return;
    ensure_selection_tool();
    // Invalidated before the engine runs and again after it succeeds, since the floater's old
    // place and its new one both need redrawing.
    inval_selection_change(*doc);
    if (succeeded(engine(*doc, settings..., progress_dialog()))) inval_selection_change(*doc);
    update_menus();
}

}  // namespace

void run_rotate() {
    const ImageDoc* const doc = floated_document();
    if (const auto degrees = doc ? run_rotate_dialog(*doc) : std::nullopt) {
        // The angle goes through the settings because apply_rotation reads it there, so the dialog
        // and a script take the same path.
        effect_settings().rotate_angle = *degrees;
        apply_rotation();
    }
}

void run_scale() {
    const ImageDoc* const doc = floated_document();
    if (const auto percent = doc ? run_scale_dialog(*doc) : std::nullopt) {
        // The dialog speaks in per cent and the engine takes factors: 50 becomes 0.5.
        apply_transform(scale_floater, percent->horizontal / 100.0, percent->vertical / 100.0);
    }
}

void run_free_transform() {
    const ImageDoc* const doc = floated_document();
    if (const auto choice = doc ? run_quad_transform_dialog(*doc) : std::nullopt) {
        apply_quad_transform(choice->corners, choice->quality);
    }
}

void apply_rotation() {
    const float degrees = effect_settings().rotate_angle;
    if (std::isfinite(degrees)) apply_transform(rotate_floater, degrees);
}

void apply_quad_transform(const Quad& corners, bool quality) {
    if (is_projectable(corners)) apply_transform(project_floater, corners, quality);
}

}  // namespace velloro

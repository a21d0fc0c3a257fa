/*
 * Saves and replaces brushes and variants, deletes variants, and stores packed dab sets. Where
 * something would be overwritten or removed, the user's consent comes before the library is
 * touched, and the palette is brought up to date only after success.
 */
#include "app/libraries/brush_commands.h"

#include "app/document/documents.h"
#include "app/libraries/brush_palette.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/name_prompt.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/dab_set.h"
#include "engine/libraries/brush_library.h"
#include "kit/dialogs.h"
#include "resources/materials/brush_palette.h"
#include "resources/materials/libraries.h"
#include "resources/materials/painting.h"

namespace velloro {
namespace {

// The alert says whether the item came with the program.
bool confirm(AlertId alert, bool built_in, std::string_view name) {
    // Fills in the alert's text, so it has to come before the alert.
    ParamText(GetIndString(built_in ? Message::built_in : Message::home_made), name,
              brush_library().current_brush_name);
    return caution_alert_centred(alert) == ok_item;
}

bool confirm(AlertId alert, const VariantItem& variant) {
    return confirm(alert, variant.id < first_user_variant_id, variant.name);
}

}  // namespace

void new_brush_command() {
    const std::optional<std::string> name = prompt_item_name(brush_library().current_brush_name, Dialog::brush_name);
    if (!name) return;
    const Resource* old = brush_library().brush_library_ref->map().find_named(brush_icon_type, *name);
    if (old && !confirm(AlertBox::replace_brush, old->id < first_user_brush_id, *name)) return;
    // The icon is made only now, after the last chance to cancel.
    if (succeeded(save_new_brush(*name, render_brush_icon(*current_doc())))) show_saved_brush(*name);
}

void save_variant_command() {
    const BrushLibrary& library = brush_library();
    // Checked first, so nobody types a name in vain.
    if (library.variant_count() == most_variants) return error_alert(Message::too_many_variants);
    const std::optional<std::string> name = prompt_item_name(library.current_variant_name());
    if (!name) return;
    const int same_name = library.find_variant(*name);
    // Positions count from 1, with 0 for no match, so a match at 3 is variants[2].
    if (same_name != 0 && !confirm(AlertBox::replace_variant, library.variants[same_name - 1])) return;
    if (succeeded(save_variant(*name))) build_variants_menu();
}

void delete_variant_command() {
    if (confirm(AlertBox::delete_variant, *brush_library().current_variant()) && succeeded(delete_variant())) {
        // The deleted variant was the current one, so the first takes its place.
        select_variant_item(1);
    }
}

void save_dab_set_command() {
    if (dab_set_is_stale()) {
        stop_alert_centred(AlertBox::stale_dabs);
    } else {
        succeeded(save_variant_dab_set());
    }
}

void rebuild_and_save_dab_set() {
    show_wait_cursor();
    const Result<> loaded = load_current_variant();
    // The controls are refreshed even when loading failed; the preview and the saving need the new
    // dabs, so they wait for success.
    refresh_brush_controls();
    if (!succeeded(loaded)) return;
    redraw_stroke_preview();
    succeeded(save_variant_dab_set());
}

}  // namespace velloro

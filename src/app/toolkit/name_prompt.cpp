/*
 * Offers a name in a dialog's edit field, selected so that typing replaces it, and returns the
 * text cut to the limit if the user confirms.
 */
#include "app/toolkit/name_prompt.h"

#include "app/toolkit/dialog_helpers.h"
#include "base/text.h"

namespace velloro {

std::optional<std::string> prompt_item_name(std::string_view offered, DialogId id) {
    // The temporary owner lives until the end of this statement, so the dialog exists while it
    // runs and is disposed of afterwards.
    return run_name_dialog(new_centred_dialog(id).get(), offered);
}

std::optional<std::string> run_name_dialog(DialogPtr dialog, std::string_view offered,
                                           const std::function<void(int)>& item_hit) {
    constexpr size_t max_name_bytes = 32;
    SetIText(dialog, ItemName::name, offered);
    SelIText(dialog, ItemName::name);
    if (!run_modal_dialog(dialog, item_hit)) return std::nullopt;
    return cut_text(GetIText(dialog, ItemName::name), max_name_bytes);
}

}  // namespace velloro

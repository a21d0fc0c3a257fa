#include "app/toolkit/name_prompt.h"

#include "app/toolkit/dialog_helpers.h"
#include "base/text.h"

namespace velloro {

std::optional<std::string> prompt_item_name(std::string_view offered, DialogId id) {
    constexpr size_t max_name_bytes = 32;
    const OwnedWindow dialog = new_centred_dialog(id);
    SetIText(dialog.get(), ItemName::name, offered);
    SelIText(dialog.get(), ItemName::name);
    if (!run_modal_dialog(dialog.get())) return std::nullopt;
    return cut_text(GetIText(dialog.get(), ItemName::name), max_name_bytes);
}

}  // namespace velloro

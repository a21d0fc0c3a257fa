// Asking for the name under which something is saved in a library.
#pragma once

#include <optional>
#include <string>

#include "kit/dialogs.h"
#include "resources/toolkit/name_prompt.h"

namespace velloro {

// At most 32 bytes; nothing when cancelled. Another dialog must have its field in the same item.
std::optional<std::string> prompt_item_name(std::string_view offered, DialogId dialog = Dialog::item_name);

// The same in a dialog that the caller has made, and whose other items it serves.
std::optional<std::string> run_name_dialog(DialogPtr dialog, std::string_view offered,
                                           const std::function<void(int item)>& item_hit = {});

}  // namespace velloro

#pragma once

#include "kit/dialogs.h"
#include "kit/lists.h"

namespace velloro {

// Follows presses in the list: a click is a hit on its item, and a double click one on OK.
ModalFilter list_click_filter(DialogPtr dialog, int list_item, const ListHandle& list);

// Runs a dialog that asks for a cell of the list in one of its user items. OK is active while a cell is selected, and a
// double click stands for it. Nothing when cancelled.
std::optional<int> run_list_dialog(DialogPtr dialog, int list_item, const ListHandle& list);

}  // namespace velloro

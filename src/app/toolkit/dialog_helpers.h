// Placing dialogs, and the small chores that most of them have.
#pragma once

#include "base/pixel.h"
#include "kit/dialogs.h"

namespace velloro {

// Hidden, centred across the desk, with that percentage of the free height above it.
OwnedWindow dialog_new_placed(DialogId id, int percent);
OwnedWindow new_centred_dialog(DialogId id);

// Runs the dialog until OK or Cancel, handing every other hit to item_hit. `accept` may refuse OK, which keeps the
// dialog open. True for OK.
bool run_modal_dialog(DialogPtr dialog, const std::function<void(int item)>& item_hit = {},
                      const std::function<bool()>& accept = {});

// Inverts the check box, and gives its new state.
bool toggle_check_box(DialogPtr dialog, int item);

// Of the radio buttons first to last, turns on `chosen` alone.
void set_radio_group(DialogPtr dialog, int first, int last, int chosen);

// A framed patch of colour.
void draw_swatch(const Rect& rect, Pixel colour);

}  // namespace velloro

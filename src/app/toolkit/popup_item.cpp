/*
 * Ties a combo item to the caller's int, which is held by pointer and must therefore outlive this
 * object.
 */
#include "app/toolkit/popup_item.h"

#include <utility>

namespace velloro {

PopupItem::PopupItem(DialogPtr dialog, int item, MenuId menu, int& value)
    : dialog_(dialog), item_(item), menu_(menu), value_(&value) {
    sync();
}

bool PopupItem::track() {
    const int chosen = ROZ_GetComboBoxSelect(dialog_, item_);
    // The exchange stores the choice and gives the old value, so choosing the same item again
    // returns false. A result below 1 stores nothing.
    return chosen >= 1 && std::exchange(*value_, chosen) != chosen;
}

void PopupItem::sync() { ROZ_BuildComboBox(dialog_, item_, menu_, *value_); }

}  // namespace velloro

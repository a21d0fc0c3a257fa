// A pop-up menu in a dialog's combo item, over an item number that the caller owns.
#pragma once

#include "kit/dialogs.h"

namespace velloro {

class PopupItem {
public:
    // Enable and disable the menu's items first.
    PopupItem(DialogPtr dialog, int item, MenuId menu, int& value);

    int item() const { return item_; }

    // Call it on a hit of the item. True when the user chose another value, which has been stored.
    bool track();

    // Shows the value, and the menu's items, as they are now.
    void sync();

private:
    DialogPtr dialog_;
    int item_;
    MenuId menu_;
    int* value_;
};

}  // namespace velloro

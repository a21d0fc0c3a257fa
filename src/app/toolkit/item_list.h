// A scrolling list of names that fills a user item of a dialog.
#pragma once

#include "kit/dialogs.h"
#include "kit/lists.h"

namespace velloro {

class ItemList {
public:
    ItemList(DialogPtr dialog, int item);
    ItemList(const ItemList&) = delete;

    void set_names(std::vector<std::string> names);  // and selects none
    void select(std::optional<int> row);

    std::optional<int> selection() const { return LGetSelect(list_); }
    std::optional<std::string> selected_name() const;

    // Call it on a hit of the item: follows the press. True for a double click on a name.
    bool track();
    // Whether that press ended a double click, on a name or on none.
    bool clicked_twice() const { return LClickedTwice(list_); }

private:
    DialogPtr dialog_;
    int item_;
    ListHandle list_;
};

}  // namespace velloro

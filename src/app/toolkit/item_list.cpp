/*
 * Ties a kit list to a user item of a dialog: the constructor fits the list into the item and has
 * the item draw it, and the other methods pass names, selection and clicks on to it.
 */
#include "app/toolkit/item_list.h"

namespace velloro {
namespace {

// The frame and the scroll bar lie inside the item.
Rect view_in(const Rect& item) {
    Rect view = item.inset(1, 1);
    view.right -= list_scroll_bar_size;
    return view;
}

}  // namespace

ItemList::ItemList(DialogPtr dialog, int item)
    : dialog_(dialog), item_(item), list_(LNew(dialog, {.view = view_in(item_rect(dialog, item))})) {
    // The drawing function holds this object's address, so the object must stay in place for as
    // long as the dialog may draw the item.
    set_user_item(dialog, item, [this](const Rect&) { LUpdate(list_); });
}

void ItemList::set_names(std::vector<std::string> names) {
    LSetCells(list_, std::move(names));
    invalidate_item(dialog_, item_);
}

void ItemList::select(std::optional<int> row) {
    LSetSelect(list_, row);
    LAutoScroll(list_);
}

std::optional<std::string> ItemList::selected_name() const {
    return selection() ? std::optional(LGetCells(list_)[*selection()]) : std::nullopt;
}

bool ItemList::track() {
    const PortScope port(dialog_);
    // LClick comes first, so that selection() tells what the press has just selected.
    return LClick(list_, GetMouse()) && selection();
}

}  // namespace velloro

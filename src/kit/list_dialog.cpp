/*
 * Runs a modal dialog around a list: the filter turns presses in the list into item hits, and the
 * loop sets OK's state anew after each hit until OK or Cancel ends it.
 */
#include "kit/list_dialog.h"

namespace velloro {

ModalFilter list_click_filter(DialogPtr dialog, int list_item, const ListHandle& list) {
    return [dialog, list_item, &list](const EventRecord& event) {
        const Point where = GlobalToLocal(event.where);
        // 0 leaves the event to ModalDialog, as with a press that a control has already acted on.
        if (event.what != EventKind::mouse_down || event.item != 0 || FindDItem(dialog, where) != list_item) return 0;
        return LClick(list, where) ? ok_item : list_item;
    };
}

std::optional<int> run_list_dialog(DialogPtr dialog, int list_item, const ListHandle& list) {
    set_user_item(dialog, list_item, [&](const Rect&) { LUpdate(list); });
    for (;;) {
        HiliteControl(dialog, ok_item, LGetSelect(list).has_value());
        const int item = ModalDialog(dialog, list_click_filter(dialog, list_item, list));
        if (item == ok_item) return LGetSelect(list);
        if (item == cancel_item) return std::nullopt;
    }
}

}  // namespace velloro

// Drawing dialogs and handling their events.
#include "kit/qt/dialog_items.h"
#include "kit/session.h"
#include "resources/kit/texts.h"

namespace velloro {
namespace {

bool is_usable_button(DialogPtr dialog, int number) {
    // button_for_key() asks about cancel_item even in a dialog with one item, and dialog_item()
    // would report that as an error.
    if (number > CountDItems(dialog)) return false;
    const DialogItem& item = dialog_item(dialog, number);
    return item.form.kind == ItemKind::button && item.shown && item.active;
}

int button_for_key(DialogPtr dialog, const EventRecord& event) {
    const int item = event.character == Key::enter ? ok_item : event.character == Key::escape ? cancel_item : 0;
    return item != 0 && is_usable_button(dialog, item) ? item : 0;
}

// Where item 2 is not Cancel there is nothing to take back.
int button_for_close_box(DialogPtr dialog) {
    const bool cancels =
        is_usable_button(dialog, cancel_item) && GetIText(dialog, cancel_item) == GetIndString(KitText::cancel);
    return cancels ? cancel_item : ok_item;
}

int item_pressed(DialogPtr dialog, const EventRecord& event) {
    // An event that already names its item needs no search. Otherwise the global position is made
    // local to the dialog.
    const int number = event.item != 0 ? event.item : FindDItem(dialog, event.where - dialog->origin);
    if (number == 0) return 0;
    const DialogItem& item = dialog_item(dialog, number);
    if (!item.active || !item.form.enabled) return 0;
    // A press that Qt's control did not get itself was made while another dialog lay in front.
    const bool is_control = item.widget && !item.widget->testAttribute(Qt::WA_TransparentForMouseEvents);
    if (is_control && event.item == 0) return 0;
    // The choice is stored before the number is returned, so the caller can read it at once.
    if (item.form.kind == ItemKind::combo) ROZ_SetComboBoxSelect(dialog, number, event.choice);
    return number;
}

// Returns 0, which keeps the dialog running, unless the close box was pressed and released as a
// click. A press anywhere but on this dialog only beeps.
int press_outside_content(DialogPtr dialog, const EventRecord& event) {
    const WindowHit hit = FindWindow(event.where);
    if (hit.window != dialog) {
        SysBeep();
    } else if (hit.part == WindowPart::drag) {
        DragWindow(dialog, event.where);
    } else if (hit.part == WindowPart::go_away && TrackGoAway(dialog, event.where)) {
        return button_for_close_box(dialog);
    }
    return 0;
}

int handle_modal_event(DialogPtr dialog, const EventRecord& event, const ModalFilter& filter) {
    if (!IsDialogEvent(dialog, event)) {
        // While a modal dialog runs, its loop takes the events, so the windows behind it depend on
        // this call to be redrawn.
        if (event.what == EventKind::update) update_background_windows(dialog);
        return event.what == EventKind::mouse_down ? press_outside_content(dialog, event) : 0;
    }
    SetPort(dialog);
    // The filter comes first and can override the keys for OK and Cancel. Returning 0 passes the
    // event on.
    if (const int item = filter ? filter(event) : 0) return item;
    if (const int item = event.is_key() ? button_for_key(dialog, event) : 0) return item;
    return DialogSelect(dialog, event);
}

}  // namespace

void DrawDialog(DialogPtr dialog) {
    const PortScope scope(dialog);
    EraseRect(dialog->bounds);
    for (const DialogItem& item : dialog->items) {
        if (!item.draw || !item.shown) continue;
        // Port, pen and colour are set again for each item, because the procedure before it may
        // have changed them.
        SetPort(dialog);
        PenNormal();
        RGBForeColor(black_pixel);
        item.draw(item.form.rect);
    }
}

// An event with a window belongs to that window alone. Without one, a press is judged by its
// position, and anything else, such as a key, counts as the dialog's.
bool IsDialogEvent(DialogPtr dialog, const EventRecord& event) {
    if (event.window) return event.window == dialog;
    if (event.what != EventKind::mouse_down) return true;
    const WindowHit hit = FindWindow(event.where);
    return hit.window == dialog && hit.part == WindowPart::content;
}

int DialogSelect(DialogPtr dialog, const EventRecord& event) {
    SetPort(dialog);
    if (event.window && event.window != dialog) return 0;
    if (event.what == EventKind::update) {
        BeginUpdate(dialog);
        DrawDialog(dialog);
        EndUpdate(dialog);
    }
    // A key event acts only if it names an item; plain typing ends in 0.
    const bool acts = event.what == EventKind::mouse_down || (event.is_key() && event.item != 0);
    return acts ? item_pressed(dialog, event) : 0;
}

// Returns only with an item other than 0 and leaves the dialog open, so the caller may call again
// or must dispose of it.
int ModalDialog(DialogPtr dialog, const ModalFilter& filter) {
    ShowWindow(dialog);
    for (;;) {
        EventRecord event;
        GetNextEvent(every_event, event);
        if (const int item = handle_modal_event(dialog, event, filter)) return item;
    }
}

}  // namespace velloro

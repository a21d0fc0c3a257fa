// Dialogs and alerts. A dialog is a window with numbered items; an item that it lacks is reported through DebugStr.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/interface_resources.h"
#include "kit/events.h"
#include "kit/windows.h"

namespace velloro {

using DialogPtr = WindowPtr;

inline constexpr int ok_item = 1;  // a button here is a modal dialog's default, and looks it
inline constexpr int cancel_item = 2;

// Hidden, at its template's place; null when there is no such template.
DialogPtr GetNewDialog(DialogId id);
inline void DisposDialog(DialogPtr dialog) { DisposeWindow(dialog); }

struct WindowDisposer {
    void operator()(WindowPtr window) const { DisposeWindow(window); }
};
using OwnedWindow = std::unique_ptr<Window, WindowDisposer>;

// What ^0 to ^3 stand for in the static texts of dialogs and alerts that are made, or texts that are set, from now on.
void ParamText(std::string_view text0, std::string_view text1 = {}, std::string_view text2 = {},
               std::string_view text3 = {});

int CountDItems(DialogPtr dialog);
ItemKind item_kind(DialogPtr dialog, int item);
Rect item_rect(DialogPtr dialog, int item);
void set_item_rect(DialogPtr dialog, int item, const Rect& rect);
void set_item_shown(DialogPtr dialog, int item, bool shown);
void invalidate_item(DialogPtr dialog, int item);
int FindDItem(DialogPtr dialog, Point local);  // the first enabled item that shows there, or 0

// The text of a static text or an edit field, or the title of a control. One line that is too long gets an ellipsis.
std::string GetIText(DialogPtr dialog, int item);
void SetIText(DialogPtr dialog, int item, std::string_view text);
int item_text_width(DialogPtr dialog, int item, std::string_view text);  // in the font that the item shows it in

// Makes the field the active one and selects its text. A modal dialog starts so with its first field.
void SelIText(DialogPtr dialog, int item);
int active_edit_item(DialogPtr dialog);  // 0 for none

// A click on a check box or a radio button is only reported: it is for the caller to change the value.
bool GetCtlValue(DialogPtr dialog, int item);
void SetCtlValue(DialogPtr dialog, int item, bool on);

// An inactive item of any kind is dimmed, if the kit draws it, and takes no clicks.
void HiliteControl(DialogPtr dialog, int item, bool active);
bool is_item_active(DialogPtr dialog, int item);

// Called by DrawDialog in the dialog's port, with a normal pen and the background erased.
using UserItemProc = std::function<void(const Rect& rect)>;
void set_user_item(DialogPtr dialog, int item, UserItemProc draw);

// Fills a combo item with the menu's items as they are now; call it again after they change. Selections are item
// numbers of the menu. The user's choice becomes the selection when DialogSelect reports the hit.
void ROZ_BuildComboBox(DialogPtr dialog, int item, MenuId menu, int selection);
int ROZ_GetComboBoxSelect(DialogPtr dialog, int item);
void ROZ_SetComboBoxSelect(DialogPtr dialog, int item, int selection);

// Erases the port and draws the user items. All other items draw themselves.
void DrawDialog(DialogPtr dialog);

// Whether the event is this dialog's: its update or activation, a press in its content, or a key or null event.
bool IsDialogEvent(DialogPtr dialog, const EventRecord& event);

// Handles an event of the dialog, modal or a palette, whose `where` is global. Gives the item that was hit, or 0, and
// leaves the dialog's port current. After a hit on a user item the button is still down, ready to be followed.
int DialogSelect(DialogPtr dialog, const EventRecord& event);

// Sees each of the dialog's events first, in the dialog's port. Gives an item to end ModalDialog with, or 0 to go on.
using ModalFilter = std::function<int(const EventRecord& event)>;

// Shows the dialog and runs it until an item is hit. Return stands for ok_item, and Escape and the close box for
// cancel_item, where those are active buttons. The dialog can be dragged; a press elsewhere beeps.
int ModalDialog(DialogPtr dialog, const ModalFilter& filter = {});

// Each is centred on the desk, with the arrow cursor, and gives the button's number. Escape stands for the button
// titled Cancel, or else the last.
int Alert(AlertId id);
int CautionAlert(AlertId id);
int StopAlert(AlertId id);

// Lets the user choose a colour, starting from this one. Nothing when cancelled.
std::optional<Pixel> GetColor(std::string_view prompt, Pixel colour);

}  // namespace velloro

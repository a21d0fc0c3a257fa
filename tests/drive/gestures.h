// What lines are made of: gestures that take several steps, and finding what they aim at. Points are global.
#pragma once

#include "drive/script.h"
#include "drive/user.h"
#include "kit/dialogs.h"

namespace velloro::drive {

// The words `[ctrl] [alt] [shift] [super] [space] X,Y[,PRESSURE] ...`. The points are as they were written.
struct Drag {
    Modifiers modifiers;
    bool space = false;
    std::vector<DragPoint> points;
};
Drag parse_drag(const Line& line, size_t first_word);

// These queue their steps: a press, a move for each further point, and a release.
void drag(const Drag& drag);
void click(Point point, Modifiers modifiers = {});

// The first window that shows and whose title starts so. It is brought to the front, unless it is a document.
WindowPtr window_titled(const std::string& title);

// Where item numbers lead: to the dialog in front, or else to the window that the last `window` line named.
DialogPtr front_dialog();
void address_window(const std::string& title);

// The rectangle, global, of an item that a user could press.
Rect usable_item(DialogPtr dialog, int item);

// Scrolls the list in that item to the cell with the text, or else with that number from 1, and gives its middle.
Point reveal_list_cell(DialogPtr dialog, int item, const std::string& cell);

// Chooses the combo box's entry with the text, or else that item of its menu.
void choose_combo_entry(DialogPtr dialog, int item, const std::string& entry);

}  // namespace velloro::drive

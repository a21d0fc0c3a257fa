/*
 * Places dialogs on the desk, runs them modally and sets their controls through the kit's dialog
 * calls. The usual course is new_centred_dialog, whose result owns the window, and then
 * run_modal_dialog on the pointer in it.
 */
#include "app/toolkit/dialog_helpers.h"

#include "kit/cursors.h"
#include "kit/drawing.h"

namespace velloro {

OwnedWindow dialog_new_placed(DialogId id, int percent) {
    OwnedWindow dialog(GetNewDialog(id));
    const Rect desk = desk_rect(), size = port_rect(dialog.get());
    const int top = (desk.height() - size.height()) * percent / 100;
    const int left = (desk.width() - size.width()) / 2;
    // A dialog larger than the desk gives a negative top or left; the lower bounds still leave
    // room for its title bar and keep its left edge on the desk. With a desk 800 high, a dialog of
    // 300 and 50 percent, top is 250.
    const Point offset{std::max(top, title_bar_height(window_kind(dialog.get()))), std::max(left, 0)};
    MoveWindow(dialog.get(), desk.top_left() + offset);
    return dialog;
}

OwnedWindow new_centred_dialog(DialogId id) {
    InitCursor();
    return dialog_new_placed(id, 50);
}

bool run_modal_dialog(DialogPtr dialog, const std::function<void(int)>& item_hit, const std::function<bool()>& accept) {
    const PortScope port;
    while (true) {
        const int item = ModalDialog(dialog);
        if (item == cancel_item) return false;
        if (item == ok_item) {
            if (!accept || accept()) return true;
        } else if (item_hit) {
            item_hit(item);
        }
    }
}

bool toggle_check_box(DialogPtr dialog, int item) {
    const bool on = !GetCtlValue(dialog, item);
    SetCtlValue(dialog, item, on);
    return on;
}

void set_radio_group(DialogPtr dialog, int first, int last, int chosen) {
    for (int item = first; item <= last; ++item) SetCtlValue(dialog, item, item == chosen);
}

void draw_swatch(const Rect& rect, Pixel colour) {
    RGBForeColor(colour);
    PaintRect(rect.inset(1, 1));
    // The frame needs black again, and the port is left with that colour.
    RGBForeColor(black_pixel);
    FrameRect(rect);
}

}  // namespace velloro

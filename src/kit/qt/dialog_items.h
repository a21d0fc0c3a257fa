// The widgets of a dialog's items.
#pragma once

#include "kit/qt/desk.h"

namespace velloro {

DialogPtr make_dialog(const DialogTemplate& form);

// The item, or one that belongs to no dialog when there is none of that number.
DialogItem& dialog_item(DialogPtr dialog, int number);

void make_item_widget(Window& dialog, int number);

std::string expand_parameters(std::string text);

// What a static text needs when it is wrapped to the width.
QSize static_text_size(const ItemTemplate& form, int width);

}  // namespace velloro

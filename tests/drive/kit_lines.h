// The lines that need nothing but the kit. lines.cpp says what each does.
#pragma once

#include "drive/script.h"

namespace velloro::drive {

void open_line(const Line& line);
void menu_line(const Line& line);
void click_line(const Line& line);
void type_line(const Line& line);
void pick_line(const Line& line);
void choose_line(const Line& line);
void colour_line(const Line& line);
void key_line(const Line& line);
void mouse_line(const Line& line);
void clipboard_line(const Line& line);
void item_line(const Line& line);
void windows_line(const Line& line);
void shot_line(const Line& line);
void time_line(const Line& line);

}  // namespace velloro::drive

// The look of Qt's widgets, and the fonts.
#pragma once

#include <QFont>

#include "kit/drawing.h"

namespace velloro {

inline constexpr int menu_bar_height = 24;

// The same on every desktop, because dialogs are laid out by hand.
void apply_theme();

QFont interface_font(Font font, int size);
QFont interface_font(TextStyle style);

}  // namespace velloro

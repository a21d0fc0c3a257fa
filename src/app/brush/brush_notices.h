// How the palettes of the brush keep in step with each other.
#pragma once

#include "app/document/redraw.h"
#include "app/toolkit/notices.h"

namespace velloro {

namespace notice {

// Any parameter of the current variant may have changed: palettes show them anew.
inline Notice<> variant_loaded;

// A stroke would look different now, through a parameter, a colour or the paper: the stroke preview is painted again.
inline Notice<> brush_changed;

// Another brush, variant or brush library is the current one.
inline Notice<> brush_chosen;

}  // namespace notice

// Changes no setting, and leaves the stroke preview as it is.
inline void show_brush_settings() { notice::variant_loaded.post(); }

// After a variant was loaded, which may give wet paint another look.
inline void refresh_brush_controls() {
    show_brush_settings();
    inval_wet_rect();
}

inline void redraw_stroke_preview() { notice::brush_changed.post(); }

}  // namespace velloro

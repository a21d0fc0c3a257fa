// The 27 ways in which a dab changes the picture.
#pragma once

#include "engine/brush/kernels.h"

namespace velloro {

// The numbers are stored in variants.
namespace Method {
enum : int {
    flat_paint = 1,
    soft_paint,
    soft_glaze,
    flat_textured_paint,
    textured_paint,
    textured_glaze,
    hard_grain_paint,
    grain_paint,
    grain_glaze,
    felt_glaze,
    soft_clone,
    textured_clone,
    flat_clone,
    grain_clone,
    erase,
    frisket_ramp,
    push,
    ripple_clone,
    lighten,
    darken,
    hard_grain_glaze,
    wet_wash,
    wet_lift,
    wet_glaze,
    grain_push,
    hard_push,
    hard_grain_push,
};
}  // namespace Method

inline constexpr int method_count = 27;

// How a method takes a dab apart: see walkers.h.
enum class Walker { plain, clone, wet, displacing };

constexpr Walker walker_of(int method) {
    using namespace Method;
    if ((method >= soft_clone && method <= grain_clone) || method == ripple_clone) return Walker::clone;
    if (method >= wet_wash && method <= wet_glaze) return Walker::wet;
    return method == push || method >= grain_push ? Walker::displacing : Walker::plain;
}

// The mask mode is that of the picture painted on, so it is not chosen here.
struct PaintMethodRoutines {
    int method;
    Walker walker;
    std::array<PaintKernel, 3> kernels;  // by MaskMode
};

const PaintMethodRoutines& paint_method_routines();

// Follows the current variant: renumbers the method of an old record, and sets its `wet`. A method that does not exist
// gives way to the one in force.
void select_paint_method_routines();

// Whether the current variant cannot paint without a clone source.
bool brush_needs_clone_source();

// The methods as the menu lists them.
inline constexpr int method_separator = -1;
inline constexpr std::array<int, 31> brush_method_menu_order{
    3, 6, 21, 9, 10, -1, 1, 2, 4, 5, 7, 8, -1, 15, 19, 20, 16, 17, 26, 25, 27, -1, 13, 11, 14, 12, 18, -1, 22, 24, 23};

// Counted from 1.
int method_menu_item(int method);

}  // namespace velloro

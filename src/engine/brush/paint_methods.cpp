/*
 * Keeps the painting routines of the method in force, starting with those of a default variant.
 * select_paint_method_routines takes the current variant's method, renumbers it if the record is
 * old, and puts its walker and kernels in force. paint_method_routines and
 * brush_needs_clone_source read that selection, so selecting has to follow a change of variant.
 */
#include "engine/brush/paint_methods.h"

#include "base/debug.h"

namespace velloro {
namespace {

PaintMethodRoutines routines_of(int method) {
    return {method,
            walker_of(method),
            {find_paint_kernel(method, MaskMode::none), find_paint_kernel(method, MaskMode::outside),
             find_paint_kernel(method, MaskMode::inside)}};
}

PaintMethodRoutines& selected_routines() {
    static PaintMethodRoutines selected = routines_of(VariantStrokeBlock{}.method);
    return selected;
}

// Version 0 had four methods, each with and without grain.
void renumber_old_method(VariantStrokeBlock& block) {
    // Method 2 becomes 3, or with grain 6, found at index 2 + 4. Setting the version to 1 keeps
    // the record from being renumbered again.
    constexpr std::array<int, 9> renumbered{0, 2, 3, 1, 1, 5, 6, 9, 8};
    const int index = block.method + (block.has_option(StrokeOption::old_grainy_method) ? 4 : 0);
    block.method = index >= 0 && index < std::ssize(renumbered) ? renumbered[index] : index;
    block.version = 1;
}

}  // namespace

const PaintMethodRoutines& paint_method_routines() { return selected_routines(); }

void select_paint_method_routines() {
    VariantStrokeBlock& block = current_variant_stroke_block();
    if (block.version == 0) renumber_old_method(block);
    block.wet = walker_of(block.method) == Walker::wet;
    // An unknown method leaves the routines of the last one in force.
    if (block.method >= 1 && block.method <= method_count) selected_routines() = routines_of(block.method);
}

bool brush_needs_clone_source() {
    return selected_routines().walker == Walker::clone || current_variant_stroke_block().clone_colour;
}

int method_menu_item(int method) {
    const auto found = std::ranges::find(brush_method_menu_order, method);
    if (method != method_separator && found != brush_method_menu_order.end()) {
        // Separators count as items: method 1 stands at index 6 and gives 7.
        return static_cast<int>(found - brush_method_menu_order.begin()) + 1;
    }
    DebugStr("Illegal brush method type");
    return 1;
}

}  // namespace velloro

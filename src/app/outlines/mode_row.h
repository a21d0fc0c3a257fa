// A row of three pictures that shows and chooses a mask mode: in the frisket palette, and as a document's pop-up.
#pragma once

#include "app/document/outline_services.h"

namespace velloro {

inline constexpr int mode_count = 3;

// The current document's mode, as the number of its cell; without a document, the first.
int current_mode_cell(MaskModeKind kind);
void choose_mode_cell(MaskModeKind kind, int cell);

// The cell at that distance from the row's left edge, or the nearest.
int mode_cell_at(int h);
Rect mode_cell_rect(const Rect& row, int cell);
TextId mode_cell_tip(MaskModeKind kind, int cell);

void draw_mode_row(MaskModeKind kind, const Rect& row, int chosen);

// Follows a press on an icon of the current document's frame.
void track_mask_mode_popup(MaskModeKind kind);

}  // namespace velloro

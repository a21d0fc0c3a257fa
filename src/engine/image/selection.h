// What a command acts on: a marquee, a floater, the selected outlines' part of the mask, or the whole picture.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

struct SelectionExtent {
    bool rectangular = true;  // no weighting by mask bytes
    bool on_floater = false;

    // Then it covers mask_rect; otherwise selection_rect.
    bool is_mask() const { return !rectangular && !on_floater; }
};

// Whether any outline is selected.
bool has_selection(const ImageDoc& doc);

// Nothing when there is no selection.
std::optional<SelectionExtent> peek_selection_extent(const ImageDoc& doc);

// A rectangle that is not floating.
inline bool has_marquee(const ImageDoc& doc) {
    const auto extent = peek_selection_extent(doc);
    return extent && extent->rectangular && !extent->on_floater;
}

// When there is no selection, it sets selection_rect to the whole picture.
SelectionExtent get_selection_extent(ImageDoc& doc);

// Fills in full where the mask byte is 0, and not at all where it is 255.
void fill_rect_under_mask(ImageDoc& doc, const Rect& rect, Pixel colour, FillMode mode,
                          Progress& progress = no_progress());

// Saves undo and fills the selection, or the floater, with the paper colour.
void fill_selection_with_paper(ImageDoc& doc, SelectionExtent extent, Progress& progress = no_progress());

// Takes back what the current operation did to the canvas outside the mask selection.
void limit_change_to_selection(ImageDoc& doc, const Rect& rect);

}  // namespace velloro

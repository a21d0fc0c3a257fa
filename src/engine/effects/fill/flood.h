// Finding the pixels of a picture that pass test_colour_range: those connected to a point, or all in a rectangle.
#pragma once

#include "base/memory.h"
#include "engine/effects/fill/bit_plane.h"
#include "engine/image/image_doc.h"

namespace velloro {

struct Flood {
    BitPlane visited;
    Rect bounds;            // holds every visited pixel
    bool overflow = false;  // the area was too ragged, and parts of it were not reached
    MemoryClaim claim;

    // Calls visit(y, left, right) for each run of visited pixels, row by row. Column `right` lies outside the run.
    template <class Visit>
    void for_each_run(Visit visit) const {
        for (int y = bounds.top; y < bounds.bottom; ++y) {
            for (int right = bounds.left;;) {
                const int left = visited.find(y, right, bounds.right, true);
                if (left == bounds.right) break;
                right = visited.find(y, left, bounds.right, false);
                visit(y, left, right);
            }
        }
    }
};

// The seed lies in the picture. How far a flood is cannot be told, so `progress` only hears that it goes on.
Result<Flood> flood_fill_from_point(const ImageDoc& doc, Point seed, Progress& progress = no_progress());

// The rectangle is clipped to the picture.
Result<Flood> mark_colour_range_pixels(const ImageDoc& doc, const Rect& rect);

// Selects the visited pixels in a mask that was clear.
void mask_flooded_pixels(ImageDoc& doc, const Flood& flood);

}  // namespace velloro

// What the paint bucket does to a picture.
#pragma once

#include "engine/effects/fill/gradient.h"
#include "engine/effects/setting_range.h"
#include "engine/image/image_doc.h"

namespace velloro {

// The codes are stored in recorded scripts.
enum class FillKind : int { flood, marquee, frisket, whole_picture };
enum class FillSource : int { colour = 1, gradient, clone };

struct FillSettings {
    FillKind fill_kind = FillKind::flood;
    FillSource fill_source = FillSource::colour;
    GradientType gradient_type = GradientType::top;

    bool valid() const {
        return within(fill_kind, FillKind::flood, FillKind::whole_picture) &&
               within(fill_source, FillSource::colour, FillSource::clone) &&
               within(gradient_type, GradientType::top, GradientType::top_left);
    }
};

struct FillOutcome {
    Rect bounds;            // empty when the point is not on the side of a frisket that takes paint
    bool overflow = false;  // as a Flood's
};

// Saves undo and fills, keeping the mask. The point lies in the picture, and for FillSource::clone there is a clone
// source. A flood goes by test_colour_range, and it alone reports to `flood_progress`.
Result<FillOutcome> bucket_fill(ImageDoc& doc, Point point, const FillSettings& settings,
                                Progress& flood_progress = no_progress());

}  // namespace velloro

// The small picture on which the stroke preview tries the current brush.
#pragma once

#include "base/scoped.h"
#include "engine/brush/clone_source.h"
#include "engine/image/image_doc.h"
#include "engine/libraries/sample_stroke.h"

namespace velloro {

// Null when there is no room.
ImageDocPtr new_preview_canvas();

// Calls fill(rect, colour) until the area is covered with that kind of background in the stroke's colours.
void lay_background(const SampleStroke& stroke, BackgroundKind kind, const Rect& area, int stripe_width,
                    const std::function<void(const Rect&, Pixel)>& fill);

// The time of one stroke on the canvas. It begins with a clean background, and a wet layer if the brush needs one and
// there is room. At its end the paint is dry, and the place chosen in the clone source still waits for a real stroke.
class PreviewPainting {
public:
    PreviewPainting(ImageDoc& canvas, const SampleStroke& stroke);
    ~PreviewPainting();

private:
    ImageDoc& canvas_;
    ScopedValue<CloneState> saved_clone_state_{clone_state()};
};

void paint_sample_stroke(ImageDoc& canvas, const SampleStroke& stroke);

}  // namespace velloro

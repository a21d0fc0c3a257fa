// The marching ants around the current document's selection.
#pragma once

#include "base/clock.h"
#include "base/interface_resources.h"
#include "engine/image/image_doc.h"

namespace velloro {

// 0 to 7, and the pen pattern that goes with a phase.
int marquee_phase();
const Pattern& marquee_pattern(int phase);

// Draws them as they are now, after the picture under them has been redrawn.
void redraw_marquee();

// For the main loop's idle time: moves them on, and lets the current tool do its idle work. Gives the ticks after which
// it wants to be called again.
Tick idle_current_document();

// Takes the place of the ants while the mouse moves selection_rect. It is drawn by inverting, so the picture under it
// need not be redrawn.
class TrackingMarquee {
public:
    explicit TrackingMarquee(const ImageDoc& doc);

    void draw();
    void erase();
    void end();

private:
    void invert() const;

    const ImageDoc& doc_;
    std::optional<Rect> shown_;
};

}  // namespace velloro

// The marching ants around the current document's selection.
#pragma once

#include "base/clock.h"
#include "base/interface_resources.h"
#include "engine/image/image_doc.h"

namespace velloro {

// The pen pattern of a phase, 0 to 7.
const Pattern& marquee_pattern(int phase);

// Draws them as they are now, after the picture under them has been redrawn.
void redraw_marquee();

// Draws them at a phase into the current port, which lies as the current document's window does: through what they
// were last found to cover, as each step does, or by drawing every outline again, the way that finds it.
enum class AntsDrawing { through_cover, every_outline };
void draw_marquee(int phase, AntsDrawing drawing);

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

// The palette that paints a sample stroke with the current brush. A stroke drawn in it becomes the sample.
#pragma once

namespace velloro {

// Takes the sample stroke from the preferences, and puts it back there at the end of the run.
void create_stroke_preview_palette();

}  // namespace velloro

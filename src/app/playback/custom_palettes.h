// Small palettes of one brush, paper or look each, which the user makes by dragging it out of its strip. A click on one
// takes its material up again. They last from run to run, until they are closed.
#pragma once

namespace velloro {

// After the brush, paper and looks palettes have been made.
void open_custom_palettes();

void dispose_custom_palettes();

}  // namespace velloro

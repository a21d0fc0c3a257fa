// The commands that add a paper to the open library.
#pragma once

namespace velloro {

// From the rectangular selection of the current document, or from all of it.
void capture_paper_command();

void halftone_paper_command();

}  // namespace velloro

#pragma once

namespace velloro {

// Asks for a size, a resolution and a paper colour, and opens such a picture.
void new_document_command();

}  // namespace velloro

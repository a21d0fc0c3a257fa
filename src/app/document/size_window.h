// The little window that tells a picture's size.
#pragma once

#include <array>

#include "engine/image/image_doc.h"

namespace velloro {

// The width, the height and the resolution, in the document's units.
std::array<std::string, 3> size_texts(const ImageDoc& doc);

// Shows those of the current document for as long as the button is down.
void size_info_window();

}  // namespace velloro

// Open, Revert and Clone.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// Without a file it asks for one. False when the user cancelled, or has been told of a failure.
bool open_file_into_window(const std::optional<Path>& file, Pixel paper_colour = white_pixel);

bool can_revert();
void revert_command();

// Makes the current document the clone source, and opens a picture to paint on from it: a copy of it, or with
// `into_file` that file, or one that it asks for.
void clone_document(bool into_file, const std::optional<Path>& file = std::nullopt);

}  // namespace velloro

// Taking a picture from a source that has one ready.
#pragma once

#include "engine/image/image_doc.h"
#include "kit/twain.h"

namespace velloro {

using SourceCall = std::function<TWRC(DG group, DAT type, MSG message, void* data)>;

// It fails silently when the source fails, which tells the user itself, and when the user stops it.
Result<ImageDocPtr> twain_transfer(const SourceCall& source, Progress& progress);

}  // namespace velloro

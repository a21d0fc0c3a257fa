#pragma once

#include "kit/cursors.h"
#include "resources/document/cursors.h"
#include "resources/document/tools.h"

namespace velloro {

// The one cursor in colour. It points with the tip of the pouring paint.
inline void set_bucket_cursor() { SetCCursor(Picture::bucket_cursor, {20, 18}); }

}  // namespace velloro

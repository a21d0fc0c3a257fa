// The pointer's shape over the desk and its windows.
#pragma once

#include "base/geometry.h"
#include "base/resource_ids.h"

namespace velloro {

void InitCursor();  // the arrow
void SetCursor(CursorId cursor);
void SetCCursor(PictureId picture, Point hot_spot);  // a picture, at its own size

}  // namespace velloro

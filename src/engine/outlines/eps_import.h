// The paths of an Encapsulated PostScript drawing as outlines. This is no PostScript interpreter: it knows the path
// operators, under their full and their customary short names, and passes over everything else.
#pragma once

#include <string_view>

#include "base/progress.h"
#include "base/result.h"
#include "engine/outlines/outline.h"

namespace velloro {

struct EpsImport {
    OutlineList outlines;  // selected; after a failure, those made before it; after a stop, none
    Result<void> status;   // after a stop, a failure with no message
};

// One unit becomes one pixel, and the drawing's origin is the bottom left pixel of a picture of that height.
EpsImport read_eps_paths(std::string_view file, int picture_height, Progress& progress = no_progress());

}  // namespace velloro

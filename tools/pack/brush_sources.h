// Reading the brushes of libraries/brushes/, as the README there describes them.
#pragma once

#include "base/files.h"
#include "engine/brush/variant.h"

namespace velloro {

// What a sample of a brush is painted on.
enum class Backdrop { paper, stripes, tracing };

struct BrushSource {
    std::string name;
    Backdrop backdrop = Backdrop::paper;
    std::vector<Pixel> sample_colours;
    std::vector<BrushVariant> variants;
};

std::vector<BrushSource> read_brush_sources(const Path& sources);

}  // namespace velloro
